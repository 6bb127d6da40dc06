#include "platform/backend.h"

namespace {

Backend backend;

}  // namespace

Backend& GetBackend() { return backend; }
