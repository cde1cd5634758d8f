#pragma once
// The common part of pixel pictures that are saved only as the file they were read from (GIF,
// icons): the file's bytes are kept beside the decoded pixels.

#include <cstddef>
#include <vector>

#include "platform/graphics/PixelGraphic.h"

class TStoredPixelGraphic : public TPixelGraphic {
public:
  void LoadFromStream(TStream& stream) override;
  // Raises EInvalidGraphicOperation when the picture was not read from a file.
  void SaveToStream(TStream& stream) override;

protected:
  using TDecoder = TPixelBuffer (*)(const Byte* data, std::size_t size);
  // decode turns the file's bytes into pixels; notReadMessage is what SaveToStream raises.
  TStoredPixelGraphic(TDecoder decode, const char16_t* notReadMessage)
      : FDecode(decode), FNotReadMessage(notReadMessage) {}
  // Takes the file and the pixels of another picture of the same kind.
  void AssignStored(const TStoredPixelGraphic& other);

private:
  TDecoder FDecode;
  const char16_t* FNotReadMessage;
  std::vector<Byte> FData;
};
