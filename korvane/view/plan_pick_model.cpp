// The pick feedback's access to the plan model: the element, text and dimension
// tables and the plan drawing.
#include "korvane/view/plan_pick_access.h"

#include "korvane/base/cote_store.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"
#include "korvane/plan/plan_drawing.h"

namespace korvane {
namespace {

// Forwards each call to the global element, text and dimension tables, using the given number
// directly as the index. Element and text fields are read and written in the in-memory arrays.
class ModelAccess : public PlanPickAccess {
   public:
    int32_t ElemCount() override { return gElemTable.count; }
    void GetElemColourStatus(int32_t e, int32_t& colour, int32_t& status) override
    {
        colour = gElemTable.colour[e];
        status = gElemTable.status[e];
    }
    void SetElemColourStatus(int32_t e, int32_t colour, int32_t status) override
    {
        gElemTable.colour[e] = colour;
        gElemTable.status[e] = status;
    }
    void DrawElem(int32_t e) override { korvane::DrawElem(e); }
    void EraseElem(int32_t e) override { korvane::EraseElem(e); }
    int32_t TexteCount() override { return gTexteTable.count; }
    void GetTexteState(int32_t t, int32_t& status, int32_t& colour, int32_t& view) override
    {
        status = gTexteTable.status[t];
        colour = gTexteTable.colour[t];
        view = gTexteTable.view[t];
    }
    void SetTexteState(int32_t t, int32_t status, int32_t colour, int32_t view) override
    {
        gTexteTable.status[t] = status;
        gTexteTable.colour[t] = colour;
        gTexteTable.view[t] = view;
    }
    void DrawTexte(int32_t t) override { korvane::DrawTexte(t); }
    int32_t CoteCount() override { return gCoteBlock.count; }
    // GetCote loads dimension d into gCoteBlock.current, so it must run before the status is read.
    int32_t GetCoteStatus(int32_t d) override
    {
        GetCote(d);
        return gCoteBlock.current.status;
    }
    // The dimension is loaded, only its status is changed, and it is written back with PutCote, so
    // its other fields are kept.
    void SetCoteStatus(int32_t d, int32_t status) override
    {
        GetCote(d);
        gCoteBlock.current.status = status;
        PutCote(d);
    }
    void DrawCote(int32_t d) override { korvane::DrawCote(d); }
};

}  // namespace

PlanPickAccess& ModelPlanPickAccess()
{
    // One function-local instance is built on the first call and returned by every call.
    static ModelAccess access;
    return access;
}

}  // namespace korvane
