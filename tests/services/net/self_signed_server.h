#pragma once
// An HTTPS server whose certificate is signed by nobody but itself.

#include <httplib.h>
#include <memory>

namespace gs::test {

std::unique_ptr<httplib::Server> selfSignedServer();

} // namespace gs::test
