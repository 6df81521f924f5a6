#pragma once
/// A stream's keys and values in the order they are stored, read without a record to decode them
/// into: for a look at a whole archive. Nested records stay as their class name and bytes.
#include <string>
#include <utility>
#include <vector>

#include "save/archive/archive_value.h"

namespace torv::save {

class ArchiveReadStream;

/// Throws `ArchiveError` on a malformed stream; stops at a tag this game cannot read, as the
/// decoder does. Values of a kind without a tag are left out.
std::vector<std::pair<std::string, ArchiveValue>> ReadArchiveEntries(ArchiveReadStream& in);

}  // namespace torv::save
