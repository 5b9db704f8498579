// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/secure.h"

#include "net/protocol.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>

namespace net::secure {

namespace {

constexpr std::string_view BASE64URL =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::size_t SECRET_BYTES = 32;
constexpr long TEN_YEARS = 10L * 365 * 24 * 3600;

template <typename T, void (*Free)(T*)> struct Freer {
    void operator()(T* p) const { Free(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;

std::string bioText(BIO* b) {
    char* data = nullptr;
    const long n = BIO_get_mem_data(b, &data);
    return n > 0 ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

std::string hexPairs(const unsigned char* bytes, std::size_t n) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) s += ':';
        s += HEX[bytes[i] >> 4];
        s += HEX[bytes[i] & 15];
    }
    return s;
}

std::string readWhole(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool writeWhole(const std::filesystem::path& p, const std::string& text, mode_t mode) {
    const std::filesystem::path part = p.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        ::chmod(part.c_str(), mode);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code e;
    std::filesystem::rename(part, p, e);
    return !e;
}

} // namespace

bool randomBytes(void* out, std::size_t n) {
    return RAND_bytes(static_cast<unsigned char*>(out), static_cast<int>(n)) == 1;
}

std::uint32_t below(std::uint32_t bound) {
    if (bound <= 1) return 0;
    // Draws past the largest multiple of bound are drawn again, so every value is as likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
    for (;;) {
        std::uint32_t v = 0;
        if (!randomBytes(&v, sizeof v)) std::abort();
        if (v < limit) return v % bound;
    }
}

std::string newCode() {
    std::string code;
    for (std::size_t i = 0; i < CODE_LENGTH; ++i)
        code += CODE_ALPHABET[below(static_cast<std::uint32_t>(CODE_ALPHABET.size()))];
    return code;
}

std::string newToken(std::string_view code) {
    std::array<unsigned char, SECRET_BYTES + 1> bytes{};
    if (!randomBytes(bytes.data(), SECRET_BYTES)) std::abort();
    std::string token(code);
    token += '-';
    // 256 bits in 43 characters of six bits each, the last holding four.
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::size_t i = 0; i < SECRET_BYTES; ++i) {
        acc = acc << 8 | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            token += BASE64URL[acc >> bits & 63u];
        }
    }
    token += BASE64URL[acc << (6 - bits) & 63u];
    return token;
}

bool sameSecret(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

Identity makeIdentity(const std::string& name) {
    Key key(EVP_EC_gen("P-256"));
    Cert cert(X509_new());
    if (!key || !cert) return {};
    X509_set_version(cert.get(), 2);
    std::uint64_t serial = 0;
    randomBytes(&serial, sizeof serial);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(cert.get()), serial >> 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), TEN_YEARS);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    X509_set_issuer_name(cert.get(), subject);
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return {};
    Bio c(BIO_new(BIO_s_mem()));
    Bio k(BIO_new(BIO_s_mem()));
    if (PEM_write_bio_X509(c.get(), cert.get()) != 1 ||
        PEM_write_bio_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        return {};
    return {bioText(c.get()), bioText(k.get())};
}

Identity keptIdentity(const std::string& folder) {
    namespace fs = std::filesystem;
    const fs::path certFile = fs::path(folder) / "cert.pem";
    const fs::path keyFile = fs::path(folder) / "key.pem";
    std::error_code e;
    if (fs::is_regular_file(certFile, e) && fs::is_regular_file(keyFile, e)) {
        Identity kept{readWhole(certFile), readWhole(keyFile)};
        if (!fingerprint(kept.certificate).empty() && !kept.key.empty()) return kept;
    }
    fs::create_directories(folder, e);
    Identity made = makeIdentity("vorlan");
    if (made.certificate.empty() || !writeWhole(keyFile, made.key, 0600) ||
        !writeWhole(certFile, made.certificate, 0644))
        return {};
    return made;
}

std::string fingerprint(std::string_view pem) {
    Bio b(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    Cert cert(PEM_read_bio_X509(b.get(), nullptr, nullptr, nullptr));
    if (!cert) return {};
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int n = 0;
    if (X509_digest(cert.get(), EVP_sha256(), md.data(), &n) != 1) return {};
    return hexPairs(md.data(), n);
}

std::string fingerprintDer(const unsigned char* der, std::size_t size) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> md{};
    unsigned int n = 0;
    if (EVP_Digest(der, size, md.data(), &n, EVP_sha256(), nullptr) != 1) return {};
    return hexPairs(md.data(), n);
}

} // namespace net::secure
