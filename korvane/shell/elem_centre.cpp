// The centre of an element's outline by sampling a grid inside it.
#include "korvane/shell/elem_centre.h"

#include <algorithm>
#include <cmath>

#include "korvane/base/records.h"
#include "korvane/graphics/texts.h"
#include "korvane/model/elem_table.h"
#include "korvane/model/geometry.h"

namespace korvane {

void SampleInsidePoints(const ElemPointList& outline, float xmin, float ymin, float xmax, float ymax,
                        int32_t n, std::vector<float>& xs, std::vector<float>& ys)
{
    xs.clear(), ys.clear();
    int32_t count = outline.Count();
    // With n below 1 or an empty outline the lists stay empty, and no step is divided by zero.
    if (n < 1 || count < 1) return;
    // For a box from 0 to 10 with n = 10, dx is 1 and the samples lie at 0.5, 1.5 … 9.5.
    const float dx = (xmax - xmin) / static_cast<float>(n);
    const float dy = (ymax - ymin) / static_cast<float>(n);
    for (int32_t j = 1; j <= n; ++j) {
        for (int32_t i = 1; i <= n; ++i) {
            const float p[2] = {xmin + (static_cast<float>(i) - 0.5f) * dx,
                                ymin + (static_cast<float>(j) - 0.5f) * dy};
            int32_t inside = 0;
            LocatePointPolygone(outline.x.data(), outline.y.data(), count, p, inside);
            // Only points for which LocatePointPolygone sets inside to 1 are kept.
            if (inside == 1) xs.push_back(p[0]), ys.push_back(p[1]);
        }
    }
}

int32_t GetElemCentre(int32_t e, float& x, float& y, int32_t closed)
{
    if (!IsElemSlot(e) || gElemTable.vertexCount[e] < 1) return 0;
    // Vertices count from 1; a circle's first vertex is its centre, so no sampling is needed.
    if (gElemTable.kind[e][1] == kVertexCircle) {
        x = gElemTable.x[e][1], y = gElemTable.y[e][1];
        return 1;
    }
    ElemPointList outline;
    const float arcFactor = gPlanSettings.arcFactor;
    // The arc step is set only for this outline and restored right after, so later drawing keeps
    // the plan's own setting.
    gPlanSettings.arcFactor = closed != 0 ? 2.0f : 10.0f;
    GetElemPolyligne(e, outline);
    gPlanSettings.arcFactor = arcFactor;
    const int32_t count = outline.Count();
    if (count < 1) return 0;
    // Ends at (0, 0) and (1, 1.2) are about 1.56 apart, more than 1.5, so that outline is refused
    // as open.
    if (closed != 0 &&
        std::hypot(outline.x[count - 1] - outline.x[0], outline.y[count - 1] - outline.y[0]) > 1.5f) {
        ShowMessageLangue(
            "Ligne non Ferm\xe9"
            "e",
            "Line not Closed ");
        return 0;
    }
    const auto [xLow, xHigh] = std::minmax_element(outline.x.begin(), outline.x.end());
    const auto [yLow, yHigh] = std::minmax_element(outline.y.begin(), outline.y.end());
    std::vector<float> xs, ys;
    SampleInsidePoints(outline, *xLow, *yLow, *xHigh, *yHigh, closed != 0 ? 50 : 10, xs, ys);
    // No inside point (a flat outline): no centre rather than a division by zero.
    if (xs.empty()) return 0;
    // The sums are kept in double, since a closed outline may give up to 2500 samples.
    double sx = 0.0, sy = 0.0;
    for (size_t k = 0; k < xs.size(); ++k) sx += xs[k], sy += ys[k];
    x = static_cast<float>(sx / static_cast<double>(xs.size()));
    y = static_cast<float>(sy / static_cast<double>(ys.size()));
    return 1;
}

}  // namespace korvane
