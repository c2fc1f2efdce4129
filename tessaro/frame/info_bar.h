// The information bar ("Barre d'information 3D"), docked on the left of the
// view and hidden at start: the model's polygon groups as a tree, its entity
// names in a list, and the colour, visibility and texture of one entity, which
// "Appliquer" gives to every polygon of that name.
//
// The rules (entity list, texture path, apply) are free functions over the
// scene, so that they are tested without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/app/resources.h"
#include "tessaro/scene/scene.h"

typedef struct _GtkWidget GtkWidget;

namespace tessaro {

// Control ids of the bar.
enum InfoBarControl : int32_t {
    kInfoTree = 1018,
    kInfoEntity = 1026,
    kInfoTextureName = 1027,
    kInfoTextureSize = 1028,
    kInfoColour = 1029,
    kInfoTexture = 1030,
    kInfoPreview = 1032,
    kInfoApply = 1033,
    kInfoSwatch = 1034,
    kInfoHide = 1039,
    kInfoUseTexture = 1040,
};

// The names of the entity list: "AUCUN" ("NONE" in English) alone for models
// without entity names (versions below 2, binary models below 5); otherwise
// every polygon's entity name once, in the order met, names compared exactly.
std::vector<std::string> EntityListNames(const CScene& scene, uint16_t language);

// The tree's lines: "Model 3D", then "<group> (<n> polygones)" for each group
// ("polygons" in English).
std::vector<std::string> GroupTreeLines(const CScene& scene, uint16_t language);

// The first polygon whose entity name is exactly name; null when none.
const CPolygon* FirstPolygonNamed(const CScene& scene, const std::string& name);

// The picture file of a polygon's texture (ids below 2000: the texture folder +
// the slot's stored path unless that path is already a full path; ids from
// 2000: the slot's stored path); none when the polygon has no texture or its
// slot has no path.
std::optional<std::string> PolygonTexturePath(const CPolygon& polygon, const std::string& programFolder);

// What "Appliquer" gives every polygon of the entity.
struct EntityChange {
    std::string name;
    bool hide = false;
    bool useTexture = false;
    float rgb[3] = {0, 0, 0};
    // Whether the bar shows a picture file, and the texture id of the slot that
    // holds it (-1 when none does: the picture replaces the polygons' own).
    bool hasTexture = false;
    int32_t foundTextureId = -1;
};

// Applies the change to every polygon named exactly change.name; loadSlot is
// called once for each texture slot whose picture must be replaced by the
// bar's picture (found id -1). The number of polygons changed.
int32_t ApplyEntityChange(CScene& scene, const EntityChange& change,
                          const std::function<void(int32_t slot)>& loadSlot);

class CInfoBar {
   public:
    CInfoBar() = default;
    CInfoBar(const CInfoBar&) = delete;
    CInfoBar& operator=(const CInfoBar&) = delete;

    // Builds the bar's widgets (hidden); the frame packs Widget().
    // The bar's labels in the language (French or English).
    GtkWidget* Create(GtkWidget* toplevel, uint16_t language);
    GtkWidget* Widget() const { return widget_; }
    GtkWidget* Control(int32_t id) const;

    void Fill(CScene* scene);
    void Clear();
    bool Loaded() const { return loaded_; }

    // The handlers of the controls (the tests call them as the user's clicks do).
    void OnEntitySelChange();
    void OnEntityColour();
    void OnEntityTexture();
    void OnApplyEntity();
    // Shows the texture preview of a picture file: 128 x 128 for square
    // pictures, others at their size; empty when the file cannot be read.
    void ShowTexturePreview(const std::string& path);

    void SetEntityColour(float r, float g, float b);
    const float* EntityColour() const { return colour_; }
    const std::string& TexturePath() const { return texturePath_; }

    // Called after Apply changed the model (the frame repaints the view), and
    // before a texture is loaded (the frame makes the view's context current).
    std::function<void()> changed;
    std::function<void()> beforeTextureLoad;
    // The colour dialog (red, green, blue 0 to 255 starting at the given one), none on cancel.
    std::function<std::optional<uint32_t>(uint32_t initial)> chooseColour;
    std::string programFolder;

   private:
    void ShowPolygonState(const CPolygon& polygon);
    void EnableControls();

    GtkWidget* widget_ = nullptr;
    GtkWidget* toplevel_ = nullptr;
    GtkWidget* tree_ = nullptr;
    GtkWidget* entity_ = nullptr;
    GtkWidget* colourButton_ = nullptr;
    GtkWidget* swatch_ = nullptr;
    GtkWidget* textureButton_ = nullptr;
    GtkWidget* preview_ = nullptr;
    GtkWidget* textureName_ = nullptr;
    GtkWidget* textureSize_ = nullptr;
    GtkWidget* hide_ = nullptr;
    GtkWidget* useTexture_ = nullptr;
    GtkWidget* apply_ = nullptr;
    uint16_t language_ = plat::kLanguageFrench;
    bool loaded_ = false;
    CScene* scene_ = nullptr;
    float colour_[3] = {0, 0, 0};
    std::string texturePath_;
};

}  // namespace tessaro
