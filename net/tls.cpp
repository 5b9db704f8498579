// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/tls.h"

#include <boost/asio/buffer.hpp>

#include <map>
#include <mutex>

#include <openssl/ssl.h>

namespace net::tls {

namespace ssl = boost::asio::ssl;

namespace {

constexpr long OPTIONS = ssl::context::default_workarounds | ssl::context::no_sslv2 |
                         ssl::context::no_sslv3 | ssl::context::no_tlsv1 |
                         ssl::context::no_tlsv1_1 | ssl::context::single_dh_use;

} // namespace

std::shared_ptr<ssl::context> serverContext(const secure::Identity& id, std::string& fault) {
    auto ctx = std::make_shared<ssl::context>(ssl::context::tls_server);
    boost::system::error_code e;
    ctx->set_options(OPTIONS, e);
    // Thousands of players wait most of the time: an idle connection gives its buffers back.
    SSL_CTX_set_mode(ctx->native_handle(), SSL_MODE_RELEASE_BUFFERS);
    ctx->use_certificate_chain(boost::asio::buffer(id.certificate), e);
    if (e) {
        fault = "the certificate cannot be used: " + e.message();
        return nullptr;
    }
    ctx->use_private_key(boost::asio::buffer(id.key), ssl::context::pem, e);
    if (e || SSL_CTX_check_private_key(ctx->native_handle()) != 1) {
        fault = "the key cannot be used or does not belong to the certificate";
        return nullptr;
    }
    return ctx;
}

std::shared_ptr<ssl::context> clientContext(const std::string& authority) {
    // Reading the system's authorities takes a while: every connection with the same trust
    // shares one context, which OpenSSL lets many connections use at once.
    static std::mutex m;
    static std::map<std::string, std::shared_ptr<ssl::context>> made;
    const std::lock_guard lock(m);
    std::shared_ptr<ssl::context>& ctx = made[authority];
    if (ctx) return ctx;
    ctx = std::make_shared<ssl::context>(ssl::context::tls_client);
    boost::system::error_code e;
    ctx->set_options(OPTIONS, e);
    if (authority.empty())
        ctx->set_default_verify_paths(e);
    else
        ctx->add_certificate_authority(boost::asio::buffer(authority), e);
    return ctx;
}

} // namespace net::tls
