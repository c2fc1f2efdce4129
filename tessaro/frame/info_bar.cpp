/*
 * Builds and drives the 3D information bar, a vertical GTK box holding the group tree, the entity
 * list, the colour swatch, the texture preview and the Hide, Texture and Apply controls. Fill
 * loads a scene into the tree and the list. Choosing an entity runs OnEntitySelChange, which
 * copies the first polygon of that name into the check boxes, the swatch and the preview. The
 * colour and texture buttons change colour_ and texturePath_, and OnApplyEntity packs these into
 * an EntityChange for ApplyEntityChange. The scene rules are free functions that need only a
 * CScene and no widget, and scene_ is a borrowed pointer that Clear resets.
 */
#include "tessaro/frame/info_bar.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <set>

#include "platform/app/message_box.h"
#include "platform/app/resources.h"
#include "platform/files/codepage.h"
#include "platform/ui/file_chooser.h"
#include "tessaro/app/file_open.h"
#include "tessaro/app/interface_language.h"
#include "tessaro/frame/picture_preview.h"
#include "tessaro/scene/texture_table.h"

namespace tessaro {

namespace {

// Side in pixels of the preview; the scrolled window around the preview image asks for this plus 4
// pixels in each direction.
constexpr int32_t kPreviewSide = 128;  // the preview's frame

// False below version 2, and below version 5 when modelKind is 1: version 4 with modelKind 1 gives
// false, version 4 with modelKind 0 gives true.
bool HasEntityNames(const CScene& scene)
{
    return !(scene.version < 2 || (scene.version < 5 && scene.modelKind == 1));
}

// GTK wants UTF-8 in every label and tree row, so the model's stored bytes go through plat::ToUtf8
// before display.
std::string Utf8(const std::string& cp1252)
{
    return plat::ToUtf8(cp1252);
}

}  // namespace

// The set only spots repeats, while the vector keeps the first-seen order, so names met as B, A, B
// give B, A; a scene with names but no polygons gives an empty list.
std::vector<std::string> EntityListNames(const CScene& scene, uint16_t language)
{
    // The single placeholder entry, in the bar's language.
    if (!HasEntityNames(scene)) return {InterfaceText{"AUCUN", "NONE"}.In(language)};
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const CPolygonGroup& group : scene.groups)
        for (const CPolygon& polygon : group.polygons)
            if (seen.emplace(polygon.entityName).second) names.emplace_back(polygon.entityName);
    return names;
}

std::vector<std::string> GroupTreeLines(const CScene& scene, uint16_t language)
{
    // The suffix carries the closing parenthesis, so a group "Roof" with 12 polygons gives "Roof
    // (12 polygones)".
    const char* polygons = InterfaceText{" polygones)", " polygons)"}.In(language);
    std::vector<std::string> lines{"Model 3D"};
    for (const CPolygonGroup& group : scene.groups)
        lines.push_back(group.name + " (" + std::to_string(group.PolygonCount()) + polygons);
    return lines;
}

const CPolygon* FirstPolygonNamed(const CScene& scene, const std::string& name)
{
    // Groups are scanned in order and the first match wins, so the bar shows that polygon's state
    // even when later polygons of the same name differ.
    for (const CPolygonGroup& group : scene.groups)
        for (const CPolygon& polygon : group.polygons)
            if (polygon.entityName == name) return &polygon;
    return nullptr;
}

std::optional<std::string> PolygonTexturePath(const CPolygon& polygon, const std::string& programFolder)
{
    // A polygon counts as untextured only when its flag is off and its id is 0; an id without the
    // flag still yields a path.
    if (!polygon.textured && polygon.textureId == 0) return std::nullopt;
    const int32_t slot = TextureSlotForId(polygon.textureId);
    // A negative slot means the id has no slot in the texture table.
    if (slot < 0) return std::nullopt;
    const std::string& stored = gTextureTable.paths[slot];
    if (stored.empty()) return std::nullopt;
    // From id 2000 the stored text is returned as it is, with no folder added.
    if (polygon.textureId >= 2000) return stored;
    // The start-up stores full paths for the numbered slots; bare names are
    // those of the texture folder.
    if (stored.front() == '/' || stored.find(":\\") != std::string::npos || stored.front() == '\\')
        return stored;
    // Any other bare name is joined to the texture folder: "wood.bmp" with folder "/x" gives
    // "/x/data/texture/wood.bmp".
    return programFolder + "/data/texture/" + stored;
}

int32_t ApplyEntityChange(CScene& scene, const EntityChange& change,
                          const std::function<void(int32_t slot)>& loadSlot)
{
    int32_t changed = 0;
    // Slots already reloaded, so several polygons sharing one slot load the picture only once.
    std::set<int32_t> loaded;
    for (CPolygonGroup& group : scene.groups)
        for (CPolygon& polygon : group.polygons) {
            if (polygon.entityName != change.name) continue;
            ++changed;
            // visible is stored as 1 or 0.
            polygon.visible = change.hide ? 0 : 1;
            // Turning texture off clears the flag; turning it on sets the flag only for polygons
            // with a texture id, so a polygon with id 0 stays untextured.
            if (!change.useTexture)
                polygon.textured = 0;
            else if (polygon.textureId != 0)
                polygon.textured = 1;
            // The colour replaces the polygon's own even when the polygon is textured.
            polygon.red = change.rgb[0];
            polygon.green = change.rgb[1];
            polygon.blue = change.rgb[2];
            // Without a picture in the bar the polygon keeps its texture.
            if (!polygon.textured || !change.hasTexture) continue;
            // With -1 no slot holds the bar's picture, so the polygon's own slot is handed to
            // loadSlot; a missing slot or an empty loadSlot skips the load, but the polygon still
            // counts as changed.
            if (change.foundTextureId == -1) {
                const int32_t slot = TextureSlotForId(polygon.textureId);
                if (slot >= 0 && loaded.insert(slot).second && loadSlot) loadSlot(slot);
            } else {
                // Otherwise the polygon is pointed at the slot that already holds the picture, and
                // nothing is loaded.
                polygon.textureId = change.foundTextureId;
            }
        }
    // The scene is marked changed only when some polygon matched; a name with no polygons leaves
    // it untouched and returns 0.
    if (changed > 0) scene.MarkChanged();
    return changed;
}

// Maps the ids of InfoBarControl to their widgets; any other id gives null, and every id gives
// null before Create.
GtkWidget* CInfoBar::Control(int32_t id) const
{
    switch (id) {
        case kInfoTree:
            return tree_;
        case kInfoEntity:
            return entity_;
        case kInfoTextureName:
            return textureName_;
        case kInfoTextureSize:
            return textureSize_;
        case kInfoColour:
            return colourButton_;
        case kInfoTexture:
            return textureButton_;
        case kInfoPreview:
            return preview_;
        case kInfoApply:
            return apply_;
        case kInfoSwatch:
            return swatch_;
        case kInfoHide:
            return hide_;
        case kInfoUseTexture:
            return useTexture_;
        default:
            return nullptr;
    }
}

GtkWidget* CInfoBar::Create(GtkWidget* toplevel, uint16_t language)
{
    toplevel_ = toplevel;
    language_ = language;
    // Only English switches the labels; every other language gets French.
    const bool english = language == plat::kLanguageEnglish;
    auto in = [english](const char* french, const char* englishText) {
        return english ? englishText : french;
    };
    widget_ = gtk_box_new(GTK_ORIENTATION_VERTICAL, 4);
    gtk_container_set_border_width(GTK_CONTAINER(widget_), 6);
    gtk_widget_set_size_request(widget_, 230, -1);
    gtk_widget_set_name(widget_, in("Barre d'information 3D", "3D Information Bar"));
    auto label = [](const char* text) {
        GtkWidget* l = gtk_label_new(text);
        gtk_label_set_xalign(GTK_LABEL(l), 0);
        return l;
    };
    gtk_box_pack_start(GTK_BOX(widget_), label(in("Hiérarchie 3D :", "3D Hierarchy :")), FALSE, FALSE, 0);
    GtkTreeStore* store = gtk_tree_store_new(1, G_TYPE_STRING);
    tree_ = gtk_tree_view_new_with_model(GTK_TREE_MODEL(store));
    // The tree view holds its own reference to the store, so dropping this one leaves the view as
    // its only owner.
    g_object_unref(store);
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(tree_), FALSE);
    gtk_tree_view_append_column(
        GTK_TREE_VIEW(tree_),
        gtk_tree_view_column_new_with_attributes("", gtk_cell_renderer_text_new(), "text", 0, nullptr));
    GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroll), GTK_POLICY_AUTOMATIC, GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroll), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(scroll), tree_);
    gtk_box_pack_start(GTK_BOX(widget_), scroll, TRUE, TRUE, 0);

    entity_ = gtk_combo_box_text_new();
    gtk_box_pack_start(GTK_BOX(widget_), entity_, FALSE, FALSE, 0);
    // Fill and Clear block this handler while they rebuild the list, so it runs only when the user
    // makes a choice.
    g_signal_connect(entity_, "changed", G_CALLBACK(+[](GtkComboBox*, gpointer self) {
                         static_cast<CInfoBar*>(self)->OnEntitySelChange();
                     }),
                     this);

    GtkWidget* colourRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(colourRow), label(in("Couleur :", "Colour :")), FALSE, FALSE, 0);
    colourButton_ = gtk_button_new_with_label("...");
    g_signal_connect(
        colourButton_, "clicked",
        G_CALLBACK(+[](GtkButton*, gpointer self) { static_cast<CInfoBar*>(self)->OnEntityColour(); }), this);
    gtk_box_pack_start(GTK_BOX(colourRow), colourButton_, FALSE, FALSE, 0);
    swatch_ = gtk_drawing_area_new();
    gtk_widget_set_size_request(swatch_, 70, 13);
    gtk_widget_set_valign(swatch_, GTK_ALIGN_CENTER);
    // The swatch paints colour_ over its whole allocation; SetEntityColour queues a redraw
    // whenever the colour changes.
    g_signal_connect(swatch_, "draw", G_CALLBACK(+[](GtkWidget* w, cairo_t* cr, gpointer self) -> gboolean {
                         const float* c = static_cast<CInfoBar*>(self)->colour_;
                         cairo_set_source_rgb(cr, c[0], c[1], c[2]);
                         cairo_rectangle(cr, 0, 0, gtk_widget_get_allocated_width(w),
                                         gtk_widget_get_allocated_height(w));
                         cairo_fill(cr);
                         return TRUE;
                     }),
                     this);
    gtk_box_pack_start(GTK_BOX(colourRow), swatch_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(widget_), colourRow, FALSE, FALSE, 0);

    GtkWidget* textureRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(textureRow), label("Texture :"), FALSE, FALSE, 0);
    textureButton_ = gtk_button_new_with_label("...");
    g_signal_connect(textureButton_, "clicked", G_CALLBACK(+[](GtkButton*, gpointer self) {
                         static_cast<CInfoBar*>(self)->OnEntityTexture();
                     }),
                     this);
    gtk_box_pack_start(GTK_BOX(textureRow), textureButton_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(widget_), textureRow, FALSE, FALSE, 0);
    // A scrolled window serves as an inset-shadowed frame around the preview image.
    GtkWidget* frame = gtk_scrolled_window_new(nullptr, nullptr);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(frame), GTK_SHADOW_IN);
    gtk_widget_set_size_request(frame, kPreviewSide + 4, kPreviewSide + 4);
    gtk_widget_set_halign(frame, GTK_ALIGN_START);
    preview_ = gtk_image_new();
    gtk_container_add(GTK_CONTAINER(frame), preview_);
    gtk_box_pack_start(GTK_BOX(widget_), frame, FALSE, FALSE, 0);
    textureName_ = label(" ");
    textureSize_ = label(" ");
    gtk_box_pack_start(GTK_BOX(widget_), textureName_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(widget_), textureSize_, FALSE, FALSE, 0);

    hide_ = gtk_check_button_new_with_label(in("Cacher", "Hide"));
    useTexture_ = gtk_check_button_new_with_label("Texture");
    gtk_box_pack_start(GTK_BOX(widget_), hide_, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(widget_), useTexture_, FALSE, FALSE, 0);
    apply_ = gtk_button_new_with_label(in("Appliquer", "Apply"));
    g_signal_connect(
        apply_, "clicked",
        G_CALLBACK(+[](GtkButton*, gpointer self) { static_cast<CInfoBar*>(self)->OnApplyEntity(); }), this);
    gtk_box_pack_start(GTK_BOX(widget_), apply_, FALSE, FALSE, 0);
    // Showing every child and then setting no-show-all keeps the bar hidden when the frame later
    // calls gtk_widget_show_all on its box, while its children are already shown for
    // gtk_widget_set_visible.
    gtk_widget_show_all(widget_);
    gtk_widget_set_no_show_all(widget_, TRUE);
    gtk_widget_hide(widget_);
    // loaded_ is still false here, so the controls start insensitive until Fill.
    EnableControls();
    return widget_;
}

void CInfoBar::EnableControls()
{
    // hide_, useTexture_ and preview_ are not in this list, so their sensitivity does not follow
    // loaded_.
    for (GtkWidget* w :
         {tree_, entity_, textureName_, textureSize_, colourButton_, textureButton_, apply_, swatch_})
        if (w) gtk_widget_set_sensitive(w, loaded_);
}

void CInfoBar::Fill(CScene* scene)
{
    loaded_ = true;
    scene_ = scene;
    // Before Create, Fill only records the scene and the loaded state.
    if (widget_) {
        GtkTreeStore* store = GTK_TREE_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(tree_)));
        gtk_tree_store_clear(store);
        const std::vector<std::string> lines = GroupTreeLines(*scene, language_);
        GtkTreeIter root;
        // The root "Model 3D" goes in as it is; the group lines come from the model and are
        // converted to UTF-8.
        gtk_tree_store_insert_with_values(store, &root, nullptr, -1, 0, lines[0].c_str(), -1);
        for (size_t i = 1; i < lines.size(); ++i) {
            GtkTreeIter child;
            gtk_tree_store_insert_with_values(store, &child, &root, -1, 0, Utf8(lines[i]).c_str(), -1);
        }
        GtkTreePath* path = gtk_tree_model_get_path(GTK_TREE_MODEL(store), &root);
        // Only the root is expanded, which shows the groups directly under it.
        gtk_tree_view_expand_row(GTK_TREE_VIEW(tree_), path, FALSE);
        gtk_tree_path_free(path);
        // Blocks every handler of the list whose data is this bar, so removing and appending rows
        // does not run OnEntitySelChange.
        g_signal_handlers_block_matched(entity_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(entity_));
        // The list keeps the model's bytes as ids; its texts are UTF-8.
        for (const std::string& name : EntityListNames(*scene, language_))
            gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(entity_), name.c_str(), Utf8(name).c_str());
        g_signal_handlers_unblock_matched(entity_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    }
    EnableControls();
}

void CInfoBar::Clear()
{
    // The scene is forgotten after the widgets are emptied, and the list's handler is blocked as
    // in Fill.
    if (widget_) {
        gtk_tree_store_clear(GTK_TREE_STORE(gtk_tree_view_get_model(GTK_TREE_VIEW(tree_))));
        g_signal_handlers_block_matched(entity_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(entity_));
        g_signal_handlers_unblock_matched(entity_, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    }
    loaded_ = false;
    scene_ = nullptr;
    EnableControls();
}

void CInfoBar::SetEntityColour(float r, float g, float b)
{
    colour_[0] = r, colour_[1] = g, colour_[2] = b;
    if (swatch_) gtk_widget_queue_draw(swatch_);
}

void CInfoBar::ShowPolygonState(const CPolygon& polygon)
{
    SetEntityColour(polygon.red, polygon.green, polygon.blue);
    // The preview and labels are cleared first, so a polygon without a usable picture shows an
    // empty preview rather than the previous entity's.
    gtk_image_clear(GTK_IMAGE(preview_));
    gtk_label_set_text(GTK_LABEL(textureName_), " ");
    gtk_label_set_text(GTK_LABEL(textureSize_), " ");
    // When a picture is shown, ShowTexturePreview also stores its path in texturePath_, so a later
    // Apply uses the polygon's own picture; when none is shown, texturePath_ keeps its earlier
    // value.
    if (std::optional<std::string> path = PolygonTexturePath(polygon, programFolder)) {
        // The preview is tried only when the file part has a dot: "tex/wood.bmp" qualifies and
        // "tex/wood" does not; the search starts at the last slash, or at 0 when there is none.
        const size_t slash = path->find_last_of("/\\");
        if (path->find('.', slash == std::string::npos ? 0 : slash) != std::string::npos)
            ShowTexturePreview(*path);
    }
}

void CInfoBar::OnEntitySelChange()
{
    if (!scene_ || !entity_) return;
    // The active id is the entity name in the model's bytes, not the UTF-8 text, so it compares
    // equal to polygon.entityName.
    const char* id = gtk_combo_box_get_active_id(GTK_COMBO_BOX(entity_));
    if (!id) return;
    const CPolygon* polygon = FirstPolygonNamed(*scene_, id);
    if (!polygon) return;
    // The check boxes show the first polygon's flags; other polygons of the same name may differ.
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(hide_), polygon->visible == 0);
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(useTexture_), polygon->textured != 0);
    ShowPolygonState(*polygon);
}

void CInfoBar::OnEntityColour()
{
    if (chooseColour) {
        // Packs colour_ as 0xRRGGBB, rounding each 0 to 1 channel to 0 to 255: (1, 0.5, 0) gives
        // 0xFF8000.
        const uint32_t initial = (static_cast<uint32_t>(colour_[0] * 255 + 0.5f) << 16) |
                                 (static_cast<uint32_t>(colour_[1] * 255 + 0.5f) << 8) |
                                 static_cast<uint32_t>(colour_[2] * 255 + 0.5f);
        // On cancel the colour stays; otherwise each byte is unpacked and divided by 255.
        if (std::optional<uint32_t> rgb = chooseColour(initial))
            SetEntityColour(static_cast<float>((*rgb >> 16) & 0xFF) / 255.0f,
                            static_cast<float>((*rgb >> 8) & 0xFF) / 255.0f,
                            static_cast<float>(*rgb & 0xFF) / 255.0f);
    }
    // Without a chooseColour function set, the button only redraws the swatch.
    if (swatch_) gtk_widget_queue_draw(swatch_);
}

void CInfoBar::OnEntityTexture()
{
    plat::FileChooserRequest request;
    request.title = kOpenTitle.In(language_);
    request.language = language_;
    request.start = programFolder;
    request.filters = {{"texture BMP (*.bmp)", "*.bmp"},
                       {"texture JPEG (*.jpg)", "*.jpg"},
                       {"texture PNG (*.png)", "*.png"},
                       {"texture TGA (*.tga)", "*.tga"},
                       {"texture TIFF (*.tiff)", "*.tiff"}};
    std::optional<std::vector<std::string>> chosen = plat::ChooseFilesToOpen(nullptr, request);
    // Only the first chosen file is used; a cancelled or empty choice leaves the preview and
    // texturePath_ as they were.
    if (chosen && !chosen->empty()) ShowTexturePreview(chosen->front());
}

void CInfoBar::ShowTexturePreview(const std::string& path)
{
    // The path is stored before any check, so it is kept even when there is no preview widget or
    // the file gives no picture.
    texturePath_ = path;
    if (!preview_) return;
    const std::optional<PictureInfo> info = ShowPicturePreview(preview_, path, PreviewRule::SquareTo128);
    // When the picture cannot be read, the name and size labels keep their earlier text.
    if (!info) return;
    const size_t slash = path.find_last_of("/\\");
    gtk_label_set_text(
        GTK_LABEL(textureName_),
        plat::DisplayFileName(slash == std::string::npos ? path : path.substr(slash + 1)).c_str());
    char size[64];
    // Width, height and bits per pixel, such as "256 x 256 x 24".
    std::snprintf(size, sizeof size, "%i x %i x %i", info->width, info->height, info->bitsPerPixel);
    gtk_label_set_text(GTK_LABEL(textureSize_), size);
}

void CInfoBar::OnApplyEntity()
{
    if (!scene_) return;
    const char* id = entity_ ? gtk_combo_box_get_active_id(GTK_COMBO_BOX(entity_)) : nullptr;
    // With no entity selected, a message box appears and nothing changes.
    if (!id) {
        plat::MessageBox(
            nullptr,
            InterfaceText{"Merci de selectionner l'entité à modifier", "Please select the entity to modify"}
                .In(language_),
            "Tessaro TALV", plat::BoxButtons::Ok);
        return;
    }
    EntityChange change;
    change.name = id;
    change.hide = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(hide_));
    change.useTexture = gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(useTexture_));
    change.rgb[0] = colour_[0], change.rgb[1] = colour_[1], change.rgb[2] = colour_[2];
    // hasTexture follows texturePath_, which either a selected polygon's own picture or the
    // Texture button sets.
    change.hasTexture = !texturePath_.empty();
    // FindTextureByPath gives the id of a slot that holds this path, or -1, in which case
    // ApplyEntityChange reloads each matching polygon's slot with the picture.
    change.foundTextureId = change.hasTexture ? FindTextureByPath(texturePath_) : -1;
    // The loader runs beforeTextureLoad first, which the frame sets to make the view's GL context
    // current, then loads texturePath_ under the slot's name.
    ApplyEntityChange(*scene_, change, [this](int32_t slot) {
        if (beforeTextureLoad) beforeTextureLoad();
        LoadTexture(gTextureTable.names[slot], texturePath_);
    });
    // changed runs even when no polygon matched.
    if (changed) changed();
}

}  // namespace tessaro
