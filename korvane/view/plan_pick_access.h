// What the pick feedback (HighlightObjet) needs of the plan model: the object
// counts, the few fields it saves, sets and restores around the drawing, and
// the drawing of one object. The program's access goes to the plan tables and
// the plan drawing; a test may put its own in place.
#pragma once

#include <cstdint>

namespace korvane {

class PlanPickAccess {
   public:
    virtual ~PlanPickAccess() = default;
    virtual int32_t ElemCount() = 0;
    virtual void GetElemColourStatus(int32_t e, int32_t& colour, int32_t& status) = 0;
    virtual void SetElemColourStatus(int32_t e, int32_t colour, int32_t status) = 0;
    virtual void DrawElem(int32_t e) = 0;
    virtual void EraseElem(int32_t e) = 0;
    virtual int32_t TexteCount() = 0;
    virtual void GetTexteState(int32_t t, int32_t& status, int32_t& colour, int32_t& view) = 0;
    virtual void SetTexteState(int32_t t, int32_t status, int32_t colour, int32_t view) = 0;
    virtual void DrawTexte(int32_t t) = 0;
    virtual int32_t CoteCount() = 0;
    // The status of dimension d (loaded from the store), and storing a new one.
    virtual int32_t GetCoteStatus(int32_t d) = 0;
    virtual void SetCoteStatus(int32_t d, int32_t status) = 0;
    virtual void DrawCote(int32_t d) = 0;
};

PlanPickAccess& CurrentPlanPickAccess();
// Puts an access in place (null gives the program's back); answers the previous one.
PlanPickAccess* SetPlanPickAccess(PlanPickAccess* access);

// The program's access to the plan model.
PlanPickAccess& ModelPlanPickAccess();

}  // namespace korvane
