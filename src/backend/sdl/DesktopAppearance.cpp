#include "backend/sdl/DesktopAppearance.h"

#ifndef __EMSCRIPTEN__
#include <gio/gio.h>

#include <cstdlib>
#include <string>
#endif

namespace sdl {

#ifndef __EMSCRIPTEN__
namespace {

// Settings.Read wraps the value in one variant more than it says; older
// and newer portals differ, so every wrapping is taken off.
GVariant* Unwrapped(GVariant* value) {
  while (value && g_variant_is_of_type(value, G_VARIANT_TYPE_VARIANT)) {
    GVariant* inner = g_variant_get_variant(value);
    g_variant_unref(value);
    value = inner;
  }
  return value;
}

GVariant* ReadSetting(GDBusConnection* bus, const char* space, const char* key, int timeoutMs) {
  GVariant* reply =
      g_dbus_connection_call_sync(bus, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                  "org.freedesktop.portal.Settings", "Read", g_variant_new("(ss)", space, key),
                                  G_VARIANT_TYPE("(v)"), G_DBUS_CALL_FLAGS_NONE, timeoutMs, nullptr, nullptr);
  if (!reply) return nullptr;
  GVariant* value = g_variant_get_child_value(reply, 0);
  g_variant_unref(reply);
  return Unwrapped(value);
}

// The session bus the desktop runs, if it runs one. GIO alone would start
// a bus of its own through X11 where none is found, which a game must not.
GDBusConnection* SessionBus() {
  std::string address;
  if (const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS"); given && *given) {
    address = given;
  } else if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    if (g_file_test(socket.c_str(), G_FILE_TEST_EXISTS)) address = "unix:path=" + socket;
  }
  if (address.empty()) return nullptr;
  return g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, nullptr);
}

}  // namespace

DesktopAppearance ReadDesktopAppearance(int timeoutMs) {
  DesktopAppearance appearance;
  GDBusConnection* bus = SessionBus();
  if (!bus) return appearance;
  // 0 no preference, 1 dark, 2 light.
  if (GVariant* scheme = ReadSetting(bus, "org.freedesktop.appearance", "color-scheme", timeoutMs)) {
    if (g_variant_is_of_type(scheme, G_VARIANT_TYPE_UINT32)) {
      const guint32 value = g_variant_get_uint32(scheme);
      if (value == 1 || value == 2) appearance.dark = value == 1;
    }
    g_variant_unref(scheme);
  }
  if (GVariant* animations = ReadSetting(bus, "org.gnome.desktop.interface", "enable-animations", timeoutMs)) {
    if (g_variant_is_of_type(animations, G_VARIANT_TYPE_BOOLEAN))
      appearance.lessMotion = !g_variant_get_boolean(animations);
    g_variant_unref(animations);
  }
  g_dbus_connection_close_sync(bus, nullptr, nullptr);
  g_object_unref(bus);
  return appearance;
}
#else
DesktopAppearance ReadDesktopAppearance(int /*timeoutMs*/) { return {}; }
#endif

}  // namespace sdl
