#pragma once
// What a decoder makes of a file's bytes on the load worker, so that the main
// thread receives a sound ready to play rather than a file to pick apart.

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class DecodedAsset {
 public:
  virtual ~DecodedAsset() = default;
};

// Runs on the load worker. Null, with the reason in `error`, for bytes it cannot use.
using AssetDecoder = std::shared_ptr<const DecodedAsset> (*)(std::string_view key,
                                                             std::string_view bytes,
                                                             std::string& error);

}  // namespace engine
