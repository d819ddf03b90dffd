// What every list window attaches to its grid: the export row (CSV, spreadsheet, print), the
// search and navigation row, the header-click sort actions, and the loading of rows into the
// grid and its grid state.
//
// Each operation works on the grid and the grid state it was bound to: the window that owns
// them keeps the state (a shared pointer held in its own state), and the actions bound here
// hold it too, so several list windows open at once never share a state.
#pragma once

#include "gridtoolbar/gridstate.h"
#include "gridtoolbar/reading.h"
#include "ui/window.h"

#include <memory>
#include <string>
#include <vector>

namespace gridtoolbar {

using GridStatePtr = std::shared_ptr<GridState>;

// A new grid state for the given headers (a window does this when it opens).
GridStatePtr newGridState(const std::vector<std::string>& headers);

// Header-click actions for a grid of n columns: action i sorts column i (MA_SORTCOLUMN).
std::vector<ui::Action> CREATECHEADCLICK(int n, ui::Control& grid, const GridStatePtr& state);

// Clears the grid and fills it with the rows a loader received (already in their display
// form), and loads the same rows into the grid state (load positions, all sort states 0). The
// grid and the grid state then share one block of the rows' texts.
void LOADGRID(ui::Control& grid, GridState& state, std::vector<std::vector<std::string>> rows);
// The same for rows already in one block, as data::SQLTABLE gives them (display form made
// while reading): the block is taken over, so the rows are held once from the query to the
// screen. The way for a large list.
void LOADGRID(ui::Control& grid, GridState& state, common::TextTable&& rows);

// The export row: Csv, Excel and Print, bound to this grid.
void _ADDGRIDTOOLBAR(ui::Control& grid, ui::Window& window);
void _RESIZEGRIDTOOLBAR(ui::Window& window);

// The search row: Next, Previous, First, Last, tbSearch and View. add and del are the
// window's Insert and Delete actions (either may be empty); the search box releases both keys
// while it has the focus and binds these again when it loses it.
void _ADDSEARCH(ui::Control& grid, ui::Window& window, const GridStatePtr& state, ui::Action add,
                ui::Action del);
void _RESIZESEARCH(ui::Window& window);

// Runs then after every change of the grid's rows chosen by a header click (sort), the search
// box or the navigation buttons, which set the selection without the grid's change event; a
// window whose totals follow the selection calls it after _ADDSEARCH.
void followSelection(ui::Window& window, ui::Control& grid, const ui::Action& then);

void MA_GOTFOCUS(ui::Window& window);
void MA_LOSTFOCUS(ui::Window& window, const ui::Action& add, const ui::Action& del);

void GOFIRST(ui::Control& grid);
void GOPREVIOUS(ui::Control& grid);
void GONEXT(ui::Control& grid);
void GOLAST(ui::Control& grid);

// Sort by a header click on column (1..NBRKOL).
void MA_SORTCOLUMN(ui::Control& grid, GridState& state, int column);
// Records the load position of the grid's current row in NCURFRN.
void MA_SETFRN(ui::Control& grid, GridState& state);
// Records the current row, then copies the displayed cells of every grid row into ADATA.
void MA_GRD2DATA(ui::Control& grid, GridState& state);
// The search box's change action.
void MA_SEARCH(ui::Control& grid, const GridState& state, const std::string& text);

// The grid reading that both exports write: the headers as displayed, then rows 1 to rowCount
// (as many as the grid has). It reads the grid in place, so it must not outlive its rows.
Reading VCITAJODGRID(const ui::Control& grid, int rowCount);
void _GRID2CSV(ui::Control& grid, ui::Window& window);
void _GRID2XLS(ui::Control& grid, ui::Window& window);
void _GRIDPRINT(ui::Control& grid, ui::Window& window);

}  // namespace gridtoolbar
