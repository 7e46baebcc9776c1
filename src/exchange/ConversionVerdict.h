#pragma once

#include <QString>

#include <optional>

namespace exchange {

// The structure version below which an earlier data file has to be converted.
inline constexpr double ConversionThreshold = 2.6;

// Whether the data of the file at oldPath must be converted into the file at newPath, judged by
// the Version of their version_info tables; oldVersion receives the old file's version, 0 for a
// file without a readable version_info (an old-format file, or no file at all). Writes its
// verdict to logFile. Both files are opened read only for the call alone; nothing fails to the
// caller.
bool CheckConversionNeeded(const QString& oldPath, const QString& newPath, const QString& logFile, double& oldVersion);

// The version of a data file, or nothing when it has no readable version_info.
std::optional<double> storedVersion(const QString& path);

} // namespace exchange
