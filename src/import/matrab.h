// The index "Matrab" on the worker number MAT_RAB of the worker table: the order in which the
// import visits the records, and the index file of that name that each import writes anew into
// the program's working folder (nothing reads it afterwards).
//
// File format (our own; all numbers little-endian):
//   8 bytes   "VMATRAB1"
//   11 bytes  the key field's name, NUL-padded ("MAT_RAB")
//   4 bytes   the number of entries n (the table's records, deleted ones included)
//   2 bytes   the key's width w (the field's length)
//   n times   4 bytes the 1-based record number, then the record's w key bytes as stored
// The entries stand in index order. The file is written under a temporary name beside its
// target and renamed over it only when complete, so an earlier index is replaced whole or not
// at all.
#pragma once

#include "import/dbf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace payroll {

// The records (0-based) in ascending order of the key field's bytes, records with equal keys in
// their order in the file.
std::vector<std::size_t> indexOrder(const dbf::Table& table, std::size_t keyField);

// Writes the index file; false when it cannot be written (nothing of it is left then, and an
// earlier file stays as it was).
bool writeMatrab(const std::string& path, const dbf::Table& table, std::size_t keyField,
                 const std::vector<std::size_t>& order);

}  // namespace payroll
