// What the parameter block's writer and readers answer when they fail. The
// host shows these texts to the user, so they are part of the format.
#pragma once

inline constexpr const char* kNoInstanceAtSave = "No instance data at save!";
inline constexpr const char* kInvalidInstanceAtSave = "Invalid Instance Data at Save!";
inline constexpr const char* kVersionNotPositive = "Version <=0.0!";
inline constexpr const char* kInvalidInstanceAtLoad = "Invalid Instance Data at Load!";
inline constexpr const char* kNoLineOfData = "Error on load! Couldn't load a line of data!";
inline constexpr const char* kBadToken = "Bad Token on load.";
inline constexpr const char* kNoBegin = "No 'BEGIN' on Load";
inline constexpr const char* kWrongBegin = "Wrong 'BEGIN' on Load!";
inline constexpr const char* kWrongPlugin = "Wrong plugin data on Load!";
inline constexpr const char* kEndOfFileInSubBlock = "End of File during Load";
inline constexpr const char* kUnknownButtonLine = "Unknown line in Load";
inline constexpr const char* kWrongEndName = "Wrong END name on load!";
inline constexpr const char* kNoSelection = "Cannot find SELECTION data";
inline constexpr const char* kNoEndToken = "No END token on load!";

// The warning shown after a block without a VERSION line has loaded.
inline constexpr const char* kVersionMissingFormat = "You're running version %.2f of the %s plugin.";
inline constexpr const char* kVersionMissingDetail =
    "The saved data using this plugin is corrupted, with no version information.";
