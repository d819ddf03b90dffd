// The saving of the tax authority's XML file: its folder "Kvelxml" under the database folder,
// the default name, the save dialog, the file put in place only when complete, and the one
// message that says how it went.
#pragma once

#include "filing/xmlfile.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace filing {

// The XML folder: the database folder with its separator, then "Kvelxml" (no separator after).
std::string xmlFolder();

// The default name: "f", the letter code of the payer name's first three characters (blanks at
// both ends of them trimmed), the payment date YYYYMMDD, ".xml". A "/" (which a payer's name
// may hold) would point into a folder that does not exist and becomes "_"; everything else
// stays as the letter code makes it, "\" and "|" for Ѓ and ѓ included.
std::string defaultXmlFileName(std::string_view payerName, std::string_view paymentDate);

// Writes bytes to path: into a temporary file beside it that is renamed over it only when every
// byte was written and flushed, so that the path holds either the complete file or what it held
// before; an existing file's permissions and a symbolic link are kept. The temporary name's
// length does not depend on the path's. Where the folder takes no new file, the file is written
// in place, over an existing one without emptying it first. False when it could not be
// written; a temporary (or newly created) file is then removed again, and a file written in
// place gets its old bytes back and its old length.
bool writeXmlFile(const std::string& path, std::string_view bytes);

// The two steps of the filing window's save, which takes the database's write lock and marks
// the items between them:
// - chooseXmlFile makes the XML folder when nothing of that name is there and asks for the name
//   in the save dialog "Сочувај го фајлот" (pattern "*.xml", opened in the XML folder with the
//   default name; the name comes back exactly as chosen, no extension added). No name gives
//   "Името на фајлот не е дадено!", a name of the program's own files (isProgramFile) "Фајлот
//   не е сочуван!"; nothing then.
// - NAPRAVIXML writes the document to the chosen path and tells the user how it went: "Фајлот
//   не е сочуван!" when it could not be written or a text could not be written in XML,
//   "Фајлот успешно сочуван!" (titled "Успех!!!") when it was. True only when the file is in
//   place, complete.
std::optional<std::string> chooseXmlFile(const XmlHeader& header);
bool NAPRAVIXML(const std::string& path, const XmlHeader& header, std::span<const XmlItem> items);

}  // namespace filing
