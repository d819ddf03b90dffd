// The payments list frmTransakcii: the payment items of one payer, paid and unpaid alike, with
// the payer combo above the grid. Items are added and edited through the entry form
// (transakciichange.h) and deleted here.
#pragma once

#include "data/db.h"

#include <optional>
#include <string>

namespace payments {

// Entry (menu "&Ставки за плаќање"): creates the table Transakcii under the wait box and opens
// the list of the first payer (by name and seat); does nothing while it is open. Without any
// payer it says "Не постои ниту еден исплаќач!" and opens no window.
void TRANSAKCII();

// Sets the window's payer to payerID and loads that payer's items into the grid.
void TRANSAKCIIGETDATA(const std::string& payerID);

// Deletes the selected items (no check before: nothing refers to a payment item), reloads and
// selects the row the delete gives.
void TRANSAKCIIDELETE();

// Lays the window out for its current size.
void TRANSAKCIIFORMRESIZE();

// The payer whose items the open list shows; empty when the list is not open.
std::string listPayer();

// The rows of the list of one payer, in display form (dates dd.mm.yyyy, amounts right-aligned
// in 9 characters), in the order the database gives them: the items whose payer account is an
// account of that payer, in one block of texts (data::SQLTABLE), each row converted as it is
// read. Nothing when the query failed (its error has been shown). Needs no window: the loader
// hands these rows to the grid as they are, and a benchmark can time them alone.
data::TableResult paymentListRows(const std::string& payerID);

}  // namespace payments
