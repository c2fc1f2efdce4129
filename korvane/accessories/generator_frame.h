// The frame that every formwork accessory generator follows (consoles,
// platforms, shoring): one block and one package per object, the parameter
// words kept in the object's first elements, the package's variant word, the
// phase and colour of generated equipment, elements placed from a local frame,
// the numbering label, and the third coordinate and per-view words carried over
// from the object that a rebuild replaces. Also the block routines the
// generators share: emptying a block before a rebuild and finding a member by
// its code.
//
// Every object is written into the plan model's tables and drawn piece by piece
// as it is made. A full table drops what no longer fits: nothing is written past
// the element, text, block, member or package capacity, and no slot of another
// object is reused.
#pragma once

#include <algorithm>
#include <cstdint>

namespace korvane {

// Text sizes saved from an object before it is rebuilt (label texts and the
// numbering label); -1.0 means none was found.
struct TextSizes {
    float labelHeight = -1.0f;
    float labelWidth = -1.0f;
    float numcHeight = -1.0f;
    float numcWidth = -1.0f;
};

// The variant words a new object's package takes in the CP3 generator and in
// the CP3 1720 model (0 gives 0, 2 gives 31, any other value 15). Nothing in
// the viewer sets them.
struct GeneratorSettings {
    int32_t variantCP3 = 0;
    int32_t variantCP3Model1720 = 0;
};
extern GeneratorSettings gGeneratorSettings;

// Empties block b before a rebuild: each member is highlighted and set to
// status 0 (elements, texts, dimensions, and the marker dimensions attached to
// a member element), and the member count becomes 0. The member list itself is
// left as it was, so its first entry still names the old first member.
void ClearBlocMembres(int32_t b);
// The element number, as a real, of the first element member of b whose code
// is code (4 characters), whatever its status; -1.0 when there is none.
float FindBlocMembreCode(int32_t b, const char* code);
// (x, y) = (x2, y2) + t (x2 - x1, y2 - y1).
void PointProlonge(float x1, float y1, float x2, float y2, float& x, float& y, float t);
// The third coordinate of every vertex of every element member of package p's block.
void SetColisVertexZ(int32_t p, float z);
// The per-view word of the current view of every element member of package p's block.
void SetColisVueMode(int32_t p, int32_t value);
// The package's variant word for a new object from a variant setting.
int32_t VariantFromSetting(int32_t setting);
// Fills sizes from the text members of block b: the last label text and the
// last numbering label win; -1.0 where there is none.
void GetTextSizesOfBloc(int32_t b, TextSizes& sizes);

// The member count of block b when b is a block in use (kept to the member
// capacity), else 0.
int32_t BlocMemberCountChecked(int32_t b);
// The element member k (1-based) of block b when it is a live slot of the
// element table, else 0; the first element member of b, else 0.
int32_t BlocMemberElem(int32_t b, int32_t k);
int32_t BlocFirstElem(int32_t b);
// Package p's block when p and its block are in use, else 0.
int32_t ColisBlocChecked(int32_t p);

// A point list of a generated element, in the object's local frame: x along
// the object, y across it. Kinds are 1 (move) for the first point and 2 (draw)
// for the others unless given.
struct GenPoints {
    static constexpr int32_t kCapacity = 32;
    int32_t n = 0;
    float x[kCapacity + 1] = {};
    float y[kCapacity + 1] = {};
    int32_t kind[kCapacity + 1] = {};

    void Add(float px, float py) { Put(px, py, n == 0 ? 1 : 2); }
    void Move(float px, float py) { Put(px, py, 1); }
    void Put(float px, float py, int32_t k)
    {
        if (n >= kCapacity) return;
        ++n;
        x[n] = px, y[n] = py, kind[n] = k;
    }
    // The closed rectangle (xa, ya), (xb, ya), (xb, yb), (xa, yb), (xa, ya).
    void Rectangle(float xa, float ya, float xb, float yb)
    {
        Add(xa, ya), Add(xb, ya), Add(xb, yb), Add(xa, yb), Add(xa, ya);
    }
};

// Attributes of one generated element.
struct GenElemStyle {
    int32_t lineType = 1;
    int32_t width = 3;
    int32_t hatch = 0;
    char subKind = ' ';
    int32_t vertexFlag = 0;
};

// One object being generated.
class GeneratorFrame {
   public:
    // Block and package. p = 0 makes a new block and package (false with a
    // full table: nothing is made); otherwise p's block is rebuilt (false when
    // p or its block is not in use). The members of bOld (0: none) are cleared
    // and its first element member is the template; p's own block is cleared
    // as well when it is another block. The package is then present in the
    // current view, named, and points to the block, which is empty and visible
    // in the current view.
    bool Open(int32_t p, int32_t bOld, float x0, float y0, float angle);
    // Adds to block b (in use) with the given frame, without a package: for
    // the routines that add texts to an object's block.
    bool Attach(int32_t b, float x0, float y0, float angle);
    // Sets the phase (1 when it is 0) and the colour of the elements.
    void StartPhase();
    void SetColourPhase(int32_t colour, int32_t phase) { colour_ = colour, phase_ = phase; }

    int32_t Package() const { return package_; }
    int32_t Bloc() const { return bloc_; }
    int32_t Template() const { return template_; }
    const char* Name() const { return name_; }
    int32_t Colour() const { return colour_; }
    int32_t Phase() const { return phase_; }
    float X0() const { return x0_; }
    float Y0() const { return y0_; }
    float Angle() const { return angle_; }
    int32_t Vue() const;  // the current view, 0 when none
    // The package's variant word in the current view, and its setting.
    int32_t Variant() const;
    void SetVariant(int32_t v);
    void SetVariantAllVues(int32_t v);
    void SetGenerated();
    // The variant word of a family that keeps it in its record: every view for
    // a new object (rebuild false), else the current view, the package then
    // marked generated.
    void SetFamilyVariant(int32_t v, bool rebuild);
    // The block's per-view word k (1..10) of the current view.
    int32_t BlocWord(int32_t k) const;
    void SetBlocWord(int32_t k, int32_t value);

    // Parameter words of the object's first and second elements (1..20),
    // written into them as they are made.
    int32_t firstWords[21] = {};
    int32_t secondWords[21] = {};
    // The first and second element made (0 until made).
    int32_t First() const { return first_; }
    int32_t Second() const { return second_; }
    // Sets parameter word k of the first element, made or to be made.
    void SetFirstWord(int32_t k, int32_t value);

    // Makes an element of the points (local frame, or world points when world
    // is true), draws it and adds it to the block; 0 when it does not fit.
    int32_t AddElem(const char* code, const GenPoints& points, const GenElemStyle& style, bool world = false);
    // Draws element e again after a change.
    static void Redraw(int32_t e);
    // Adds an existing element to the block, drawn.
    void AddExisting(int32_t e);
    // A new text slot for a member of the block, cleared; 0 when it does not fit.
    int32_t NewTexte();
    // Places text t at local point (x, y), draws it and adds it to the block.
    void PlaceAndAddTexte(int32_t t, float x, float y);
    // Text t's size: the saved label size when both are other than -1.0, else by scale.
    static void SizeLabelTexte(int32_t t, const TextSizes& sizes);
    // Writes v in decimal as text t's string; answers its character count.
    static int32_t SetTexteNumber(int32_t t, int32_t v, float angleReal, int32_t angle);
    // The numbering label at local (x, y) with the saved numbering size when
    // both are other than -1.0; frame kind 0 keeps the label's own. Answers the
    // text or 0.
    int32_t AddNumero(float x, float y, const TextSizes& sizes, int32_t frame = 0);
    // The last text made for the block.
    int32_t LastTexte() const { return lastTexte_; }

    // Third coordinate and per-view words: 0.0 without a template, else those
    // of the template for every view of the plan.
    void Finish();

   private:
    bool HasMemberRoom() const;
    int32_t package_ = 0;
    int32_t bloc_ = 0;
    int32_t template_ = 0;
    char name_[20] = {};
    float x0_ = 0.0f, y0_ = 0.0f, angle_ = 0.0f;
    int32_t colour_ = 0;
    int32_t phase_ = 1;
    int32_t first_ = 0;
    int32_t second_ = 0;
    int32_t lastTexte_ = 0;
};

// Lengths and positions of a generated object are kept within a kilometre
// either way, so that no sum or product of them overflows whatever a file holds.
inline constexpr int32_t kMaxGenLength = 1000000;
inline int32_t GenLength(int32_t v)
{
    return std::clamp(v, -kMaxGenLength, kMaxGenLength);
}
// The three bracket positions of pos[0..2], bounded.
struct GenPositions {
    int32_t v[3];
    explicit GenPositions(const int32_t* pos) : v{GenLength(pos[0]), GenLength(pos[1]), GenLength(pos[2])} {}
};

// A local coordinate from a length of the plan model.
inline float ToReal(int32_t v)
{
    return static_cast<float>(v);
}

// The whole-degree angle of the object's direction plus add degrees, as the
// generators write it: truncation of angle x 180 / pi + add.
int32_t GenTexteAngle(float angle, float add);

}  // namespace korvane
