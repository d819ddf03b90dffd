/*
 * Defines the run's shared values; only language and version start non-empty.
 */
#include "shell/base/session.h"

namespace shell {

std::string CJAZIK = "MK";
std::string CVERZIJA = "0.0";
std::string CFOLDERNAINSTALACIJABAZA;
std::string CSETTINGSFILE;

std::string CUSER;
std::string CUSEROPIS;

}  // namespace shell
