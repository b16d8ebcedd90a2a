#pragma once

#include <map>
#include <string>

namespace kalvor::testing {

// The set-up a fresh installation writes and loads, stated once for every
// test: as the definition file, as the fields it fills and as the job the
// Ulang page prints from it (left aligned).

// The default definition file, all 25 lines.
std::string defaultDefinitionFile();

// The texts the default file gives the fields of both pages, by field name.
std::map<std::string, std::string> defaultFields();

// One label of the default Ulang page, and its job: five of them.
std::string defaultUlangLabel();
std::string defaultUlangJob();

}  // namespace kalvor::testing
