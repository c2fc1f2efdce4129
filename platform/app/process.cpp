// Programs through GLib's spawn, URIs through GIO's default handlers.
#include "platform/app/process.h"

#include <gio/gio.h>

namespace plat {

bool StartProgram(const std::vector<std::string>& argv)
{
    // Only an absolute argv[0] is accepted, because G_SPAWN_DEFAULT does not search PATH.
    if (argv.empty() || !g_path_is_absolute(argv[0].c_str())) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // g_spawn_async takes char**; the pointers borrow argv's strings, which live until the call
    // returns, and the list ends with the null it requires.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Without G_SPAWN_DO_NOT_REAP_CHILD GLib reaps the child itself, and without
    // G_SPAWN_LEAVE_DESCRIPTORS_OPEN it closes every descriptor above 2 in it.
    GError* error = nullptr;
    // A null working folder and environment give the child the caller's.
    const gboolean started =
        g_spawn_async(nullptr, args.data(), nullptr, G_SPAWN_DEFAULT, nullptr, nullptr, nullptr, &error);
    // The error's text is dropped; only success or failure reaches the caller.
    if (error) g_error_free(error);
    return started != FALSE;
}

namespace {

// Takes ownership of error and frees it. noHandler is also set for the generic G_IO_ERROR_FAILED,
// so a failure of unknown cause counts as having no handler.
OpenUriResult ResultOf(gboolean ok, GError* error)
{
    OpenUriResult result;
    result.ok = ok != FALSE;
    if (error) {
        result.message = error->message ? error->message : "";
        result.noHandler = error->domain == G_IO_ERROR &&
                           (error->code == G_IO_ERROR_NOT_SUPPORTED || error->code == G_IO_ERROR_NOT_FOUND ||
                            error->code == G_IO_ERROR_FAILED);
        g_error_free(error);
    }
    return result;
}

}  // namespace

OpenUriResult OpenUriWithDefaultHandler(std::string_view uri)
{
    const std::string text(uri);
    GError* error = nullptr;
    // No launch context is given.
    const gboolean ok = g_app_info_launch_default_for_uri(text.c_str(), nullptr, &error);
    return ResultOf(ok, error);
}

OpenUriResult OpenUriWithHandlerOf(std::string_view contentType, std::string_view uri)
{
    const std::string type(contentType);
    // FALSE accepts a default application even if it does not declare URI support.
    GAppInfo* app = g_app_info_get_default_for_type(type.c_str(), FALSE);
    if (!app) {
        OpenUriResult none;
        none.noHandler = true;
        none.message = "no application for " + type;
        return none;
    }
    const std::string text(uri);
    // The list borrows text's buffer; g_list_free frees only the nodes, and text outlives the
    // launch.
    GList* uris = g_list_append(nullptr, const_cast<char*>(text.c_str()));
    GError* error = nullptr;
    const gboolean ok = g_app_info_launch_uris(app, uris, nullptr, &error);
    g_list_free(uris);
    g_object_unref(app);
    return ResultOf(ok, error);
}

std::string FileUri(std::string_view nativePath)
{
    const std::string path(nativePath);
    if (!g_path_is_absolute(path.c_str())) return {};
    // g_filename_to_uri escapes the path, so a space becomes %20; a failed conversion gives an
    // empty string, like a relative path.
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!uri) return {};
    std::string result(uri);
    g_free(uri);
    return result;
}

}  // namespace plat
