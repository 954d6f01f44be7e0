/*
 * Runs ReadDesktopAppearance against a private D-Bus session bus and checks what it makes of the
 * portal's replies. The fixture starts the bus before a test, a FakePortal then claims the
 * portal's name from a thread of its own, and the read is made from the test thread. Replies come
 * from a table of GVariants that the portal owns. The last test runs without the fixture's bus and
 * expects both settings to stay unset.
 */
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <optional>
#include <string>
#include <thread>

#include "backend/sdl/DesktopAppearance.h"
#include "support/ScopedEnv.h"

namespace sdl {
namespace {

// A desktop portal of the test's own on a private session bus: it answers
// Settings.Read from a table, with the extra variant real portals add.
class FakePortal {
 public:
  using Settings = std::map<std::string, GVariant*>;  // "namespace key" -> value, owned

  // Returns only after Serve has registered the object and had its name request answered, so a
  // read made straight after construction finds the portal. With wrapTwice off, replies carry a
  // single variant.
  explicit FakePortal(Settings settings, bool wrapTwice = true) : settings_(std::move(settings)), wrap_(wrapTwice) {
    // A context of its own makes the calls arrive on the serving thread, so the portal can answer
    // while the test thread waits for the reply.
    context_ = g_main_context_new();
    loop_ = g_main_loop_new(context_, FALSE);
    ready_ = false;
    thread_ = std::thread([this] { Serve(); });
    while (!ready_.load()) std::this_thread::yield();
  }
  ~FakePortal() {
    // Quitting is posted to the loop's own context and so runs once the loop does. A direct
    // g_main_loop_quit made before g_main_loop_run had begun would be lost, and the join below
    // would hang.
    g_main_context_invoke(
        context_,
        [](gpointer loop) {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        loop_);
    // The join comes before any release, because Serve uses the loop, the context and the settings
    // until it returns.
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
    for (auto& [key, value] : settings_) g_variant_unref(value);
  }

 private:
  void Serve() {
    // This has to come before the object is registered: GDBus delivers method calls in the context
    // that is the thread's default at registration, and loop_ runs this one.
    g_main_context_push_thread_default(context_);
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    static const char* kInterface =
        "<node><interface name='org.freedesktop.portal.Settings'><method name='Read'>"
        "<arg type='s' direction='in'/><arg type='s' direction='in'/><arg type='v' direction='out'/>"
        "</method></interface></node>";
    GDBusNodeInfo* info = g_dbus_node_info_new_for_xml(kInterface, nullptr);
    static const GDBusInterfaceVTable kTable = {
        [](GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*, GVariant* parameters,
           GDBusMethodInvocation* invocation,
           gpointer self) { static_cast<FakePortal*>(self)->Answer(parameters, invocation); },
        nullptr,
        nullptr,
        {}};
    const guint object = g_dbus_connection_register_object(bus, "/org/freedesktop/portal/desktop", info->interfaces[0],
                                                           &kTable, this, nullptr, nullptr);
    // The name is asked for with a blocking call, so the bus has answered by the time ready_ lets
    // the constructor return.
    GVariant* owned =
        g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                    "RequestName", g_variant_new("(su)", "org.freedesktop.portal.Desktop", 0u), nullptr,
                                    G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (owned) g_variant_unref(owned);
    ready_ = true;
    g_main_loop_run(loop_);
    g_dbus_connection_unregister_object(bus, object);
    g_dbus_node_info_unref(info);
    // Replies still queued are written out before this reference to the connection is dropped.
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    g_object_unref(bus);
    g_main_context_pop_thread_default(context_);
  }

  void Answer(GVariant* parameters, GDBusMethodInvocation* invocation) {
    const gchar* space = nullptr;
    const gchar* key = nullptr;
    // The & borrows both strings from parameters, so there is nothing to free and they last only
    // as long as parameters does.
    g_variant_get(parameters, "(&s&s)", &space, &key);
    const auto found = settings_.find(std::string(space) + " " + key);
    if (found == settings_.end()) {
      g_dbus_method_invocation_return_dbus_error(invocation, "org.freedesktop.portal.Error.NotFound", "no such key");
      return;
    }
    // The new variant takes its own reference to the stored value, which Kept has already sunk, so
    // one entry can answer many reads. A uint32 1 goes out as a variant in a variant when wrap_ is
    // set, and as a single variant otherwise.
    GVariant* value = g_variant_new_variant(found->second);
    if (wrap_) value = g_variant_new_variant(value);
    g_dbus_method_invocation_return_value(invocation, g_variant_new_tuple(&value, 1));
  }

  Settings settings_;
  bool wrap_;
  GMainContext* context_ = nullptr;
  GMainLoop* loop_ = nullptr;
  std::atomic<bool> ready_;
  std::thread thread_;
};

// A session bus of the test's own, gone with it.
class DesktopAppearanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    bus_ = g_test_dbus_new(G_TEST_DBUS_NONE);
    // This also points DBUS_SESSION_BUS_ADDRESS at the new bus, which is how both the portal and
    // the code under test find it.
    g_test_dbus_up(bus_);
  }
  void TearDown() override {
    g_test_dbus_down(bus_);
    g_object_unref(bus_);
  }
  GTestDBus* bus_ = nullptr;
};

// Turns the floating reference of a new GVariant into an owned one, which FakePortal's destructor
// releases.
GVariant* Kept(GVariant* value) { return g_variant_ref_sink(value); }

TEST_F(DesktopAppearanceTest, ReadsTheColourSchemeAndTheAnimationSwitch) {
  const struct {
    const char* what;
    guint32 scheme;
    bool animations;
    bool wrapTwice;
    // Scheme 1 reads as dark, 2 as not dark and 0 as unset. lessMotion is the opposite of the
    // animation switch.
    std::optional<bool> dark, lessMotion;
  } cases[] = {
      {"prefers dark, animations off", 1, false, true, true, true},
      {"prefers light, animations on", 2, true, true, false, false},
      {"no preference", 0, true, true, std::nullopt, false},
      {"a portal that wraps once", 1, true, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakePortal portal({{"org.freedesktop.appearance color-scheme", Kept(g_variant_new_uint32(c.scheme))},
                       {"org.gnome.desktop.interface enable-animations", Kept(g_variant_new_boolean(c.animations))}},
                      c.wrapTwice);
    const DesktopAppearance appearance = ReadDesktopAppearance(2000);
    EXPECT_EQ(appearance.dark, c.dark);
    EXPECT_EQ(appearance.lessMotion, c.lessMotion);
  }
}

TEST_F(DesktopAppearanceTest, SaysNothingWhereTheDesktopDoesNot) {
  {
    // A portal that knows neither key, and one whose value is of another type.
    FakePortal portal({{"org.freedesktop.appearance color-scheme", Kept(g_variant_new_string("dark"))}});
    const DesktopAppearance appearance = ReadDesktopAppearance(2000);
    EXPECT_FALSE(appearance.dark.has_value());
    EXPECT_FALSE(appearance.lessMotion.has_value());
  }
  // No portal on the bus at all.
  const DesktopAppearance none = ReadDesktopAppearance(2000);
  EXPECT_FALSE(none.dark.has_value());
  EXPECT_FALSE(none.lessMotion.has_value());
}

// Without a session bus the game starts none of its own (GIO would
// launch one through X11) and asks nothing.
TEST(DesktopAppearanceNoBusTest, AsksNothingWithoutASessionBus) {
  const testsupport::ScopedEnv noAddress("DBUS_SESSION_BUS_ADDRESS", nullptr);
  // Clearing the address alone is not enough, as GIO also looks for a bus socket in the runtime
  // directory.
  const testsupport::ScopedEnv noRuntime("XDG_RUNTIME_DIR", "/nonexistent-runtime-dir");
  const DesktopAppearance appearance = ReadDesktopAppearance(2000);
  EXPECT_FALSE(appearance.dark.has_value());
  EXPECT_FALSE(appearance.lessMotion.has_value());
}

}  // namespace
}  // namespace sdl
