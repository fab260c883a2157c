#pragma once

#include <stdexcept>
#include <string>

namespace numerology {

// An SDL call failed. The message names the call and gives SDL's reason.
class SdlError : public std::runtime_error {
 public:
  // Reads SDL's reason for the failure of the call just made.
  explicit SdlError(const std::string& call);

  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

// Throws SdlError when an SDL call that returns a status reports failure (negative).
void checkSdl(int status, const std::string& call);

// Throws SdlError when an SDL call that returns a handle gave none.
template <typename Handle>
Handle* checkSdl(Handle* handle, const std::string& call) {
  if (handle == nullptr) throw SdlError(call);
  return handle;
}

}  // namespace numerology
