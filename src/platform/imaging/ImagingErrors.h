#pragma once
// The result codes of the imaging layer: 0 for success, otherwise one of the
// codes from 20000 that the program's messages name, with their texts.
#include <QString>

namespace orv::imaging {

enum Code : int {
    kOk = 0,
    kGeneralFailure = 20000,
    kNoMemory = 20001,
    kWriteError = 20005,
    kReadError = 20007,
    kInvalidFilename = 20008,
    kInvalidFormat = 20009,
    kFileNotFound = 20010,
    kInvalidSize = 20011,
    kSubtypeNotSupported = 20012,
    kInvalidParameter = 20013,
    kCannotOpen = 20014,
    kUnknownCompression = 20015,
    kInvalidBits = 20027,
    kEscape = 20029,
    kStampNotFound = 20065,
    kUserCancelled = 20150,
};

// The text of a result code from 20000 to 20090; "" for any other code and
// for the codes the table leaves without a text.
QString ErrorText(int code);

}  // namespace orv::imaging
