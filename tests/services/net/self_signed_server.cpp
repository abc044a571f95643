/*
 * Builds a throwaway key and certificate in memory and hands them to a TLS server, so no files are
 * needed. Any failure it checks for ends in an exception.
 */
#include "self_signed_server.h"

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <stdexcept>

namespace gs::test {
namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};

} // namespace

std::unique_ptr<httplib::Server> selfSignedServer() {
    std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_EC_gen("P-256"));
    std::unique_ptr<X509, CertFree> cert(X509_new());
    if (!key || !cert) throw std::runtime_error("cannot make a test certificate");
    // X.509 versions count from zero, so 2 means version 3.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from now for 3600 seconds, one hour.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    const unsigned char host[] = "127.0.0.1";
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, host, -1, -1, 0);
    // The issuer is the subject itself, and the signature below uses the certificate's own key. A
    // client that verifies against its trusted authorities therefore has no chain to follow.
    X509_set_issuer_name(cert.get(), name);
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
        throw std::runtime_error("cannot sign the test certificate");
    // The server takes references of its own to both.
    auto server = std::make_unique<httplib::SSLServer>(cert.get(), key.get());
    if (!server->is_valid()) throw std::runtime_error("cannot start a TLS server");
    return server;
}

} // namespace gs::test
