#pragma once
// Sealing secrets that project files keep (database passwords): libsodium's
// secretbox under a per-user key of 32 random bytes in
// $XDG_CONFIG_HOME/vessaro/project-secrets.key. The key file is made on first
// need, readable by its owner only, in a directory only its owner may enter;
// a key file that others may read is refused.

#include <optional>
#include <string>

namespace vessaro {

// The prefix that marks a sealed value in a project file.
inline constexpr const char* kSealedSecretPrefix = "vessaro-secretbox:1:";

// $XDG_CONFIG_HOME/vessaro/project-secrets.key (or ~/.config/...).
std::string ProjectSecretKeyFileName();

// True when the text carries the sealed-value prefix.
bool IsSealedSecret(const std::string& text);

// The prefix, then base64 of a random nonce and the ciphertext. Makes the key
// file when there is none; raises Exception naming the key file when it is
// unusable (readable by others, not 32 bytes, not the user's own).
std::string SealSecret(const std::string& clear);

// The clear text of a sealed value; nothing when it does not open (no key,
// another user's key, damaged text). A key file that others may read raises
// as above. Never makes a key file.
std::optional<std::string> OpenSealedSecret(const std::string& sealed);

}  // namespace vessaro
