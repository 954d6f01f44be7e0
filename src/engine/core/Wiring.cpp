/*
 * Reports a component's missing reference with its type, object path, field name and the place of
 * the check. AssertionsFatal decides whether the message goes to stderr and ends the process, or
 * is logged as an error and the caller carries on.
 */
#include "engine/core/Wiring.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

std::string TypeName(const Component& component) {
  const char* mangled = typeid(component).name();
  int status = 0;
  // The demangled text is allocated with malloc, hence free as the deleter. If demangling fails,
  // the mangled name is used instead.
  std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    &std::free);
  return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// "Canvas/PuzzleScreen/Board": the same path the driver names objects by.
std::string PathOf(const Object* object) {
  if (!object) return {};
  std::string path = object->Name();
  for (const Object* parent = object->Parent(); parent; parent = parent->Parent()) path = parent->Name() + "/" + path;
  return path;
}

}  // namespace

void ReportUnwired(const Component& self, std::string_view field, const CheckSite& where) {
  const Object* owner = self.Owner();
  const std::string subject = owner ? fmt::format("{} of object '{}'", TypeName(self), PathOf(owner))
                                    : fmt::format("{} without an object", TypeName(self));
  const std::string text =
      fmt::format("Unwired reference at {}:{}: {} has no '{}'", where.file, where.line, subject, field);
  // The same switch as a broken invariant's, so the tests stop on either.
  if (AssertionsFatal()) {
    // Passed as an argument, not as the format, so a percent sign in an object's name prints
    // literally. The flush comes first because abort need not flush streams.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
  }
  Log::Error(text);
}

}  // namespace engine
