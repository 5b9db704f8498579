// SPDX-License-Identifier: GPL-3.0-or-later
// Module secure: the secrets of the network play. Codes and tokens come from the system's secure
// random source through OpenSSL; a token's secret is compared in constant time; a table on this
// computer gets a certificate of its own, and a certificate is known by its SHA-256 fingerprint.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace net::secure {

// n bytes from the secure random source; false (and no bytes) when it fails.
bool randomBytes(void* out, std::size_t n);
// A whole number in [0, bound) from the secure random source, without bias.
std::uint32_t below(std::uint32_t bound);

// A table's code: CODE_LENGTH characters of CODE_ALPHABET.
std::string newCode();
// A seat's token at the table with this code: the code, a dash and 256 random bits.
std::string newToken(std::string_view code);
// Whether two secrets are the same, in a time that depends only on their length.
bool sameSecret(std::string_view a, std::string_view b);

// A self-signed certificate and its key, PEM text, for a server on this computer: an elliptic
// curve key (P-256), valid for ten years, named `name`.
struct Identity {
    std::string certificate;
    std::string key;
};
Identity makeIdentity(const std::string& name);
// Reads a certificate and key kept in a folder, or makes them there (cert.pem, key.pem; the key
// readable by its owner alone). Empty when the folder cannot be used.
Identity keptIdentity(const std::string& folder);

// The fingerprint of a PEM certificate: its SHA-256 in hexadecimal pairs, "AB:12:...";
// empty when the text holds no certificate.
std::string fingerprint(std::string_view pem);
// The same of a certificate in DER form.
std::string fingerprintDer(const unsigned char* der, std::size_t size);

} // namespace net::secure
