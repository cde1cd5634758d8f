#pragma once
// The errors of pictures: EInvalidGraphic for data that is no picture of the expected kind
// (damaged, cut short, another format), EInvalidGraphicOperation for an operation a picture
// cannot do in its state.

#include "platform/system/Exceptions.h"

FG_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
FG_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

// The framework's texts.
inline constexpr const char16_t* SInvalidBitmap = u"Bitmap image is not valid";
inline constexpr const char16_t* SInvalidIcon = u"Icon image is not valid";
inline constexpr const char16_t* SInvalidMetafile = u"Metafile is not valid";
inline constexpr const char16_t* SJPEGError = u"JPEG error #%d";
inline constexpr const char16_t* SUnknownExtension = u"Unknown picture file extension (.%s)";
// Formats the framework's own texts do not cover.
inline constexpr const char16_t* SInvalidPng = u"PNG image is not valid";
inline constexpr const char16_t* SInvalidGif = u"GIF image is not valid";
