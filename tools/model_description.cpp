/*
 * Copies one element or one text out of the model's global tables into the plan builder's
 * description structs, field by field, so tools that generate objects into the model can write
 * them with the file builders.
 */
#include "tools/model_description.h"

#include "korvane/model/elem_table.h"
#include "korvane/model/texte_table.h"

using namespace korvane;

fixtures::ElemDesc DescribeElem(int32_t e)
{
    fixtures::ElemDesc d;
    d.lineType = gElemTable.lineType[e];
    d.phase = gElemTable.phase[e];
    d.width = gElemTable.width[e];
    d.colour = gElemTable.colour[e];
    d.status = gElemTable.status[e];
    d.hatch = gElemTable.hatch[e];
    d.code.assign(gElemTable.code[e], 4);
    d.subKind = gElemTable.subKind[e];
    d.view = gElemTable.view[e];
    // Vertices are stored from index 1 up to vertexCount; none are copied when the count is zero.
    for (int32_t i = 1; i <= gElemTable.vertexCount[e]; ++i)
        d.vertices.push_back({gElemTable.x[e][i], gElemTable.y[e][i], gElemTable.z[e][i],
                              gElemTable.kind[e][i], gElemTable.flag[e][i]});
    // Table words run 1 to kElemParamWords, descriptions from 0: word k goes to params[k - 1].
    for (int32_t k = 1; k <= kElemParamWords; ++k) d.params[k - 1] = gElemTable.params[e][k];
    return d;
}

fixtures::TexteDesc DescribeTexte(int32_t t)
{
    fixtures::TexteDesc d;
    d.code.assign(gTexteTable.code[t], 4);
    d.text.assign(gTexteTable.text[t], gTexteTable.length[t]);
    d.x = gTexteTable.x[t], d.y = gTexteTable.y[t];
    d.angle = gTexteTable.angle[t];
    d.style = gTexteTable.style[t];
    d.frame = gTexteTable.frame[t];
    d.height = gTexteTable.height[t], d.width = gTexteTable.width[t];
    d.anchor.assign(gTexteTable.anchor[t], 2);
    d.status = gTexteTable.status[t];
    d.lineWidth = gTexteTable.lineWidth[t];
    d.colour = gTexteTable.colour[t];
    d.view = gTexteTable.view[t];
    d.flag1 = gTexteTable.flag1[t], d.flag2 = gTexteTable.flag2[t];
    return d;
}
