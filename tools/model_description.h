// The plan model's elements and texts as the descriptions the file builders
// write: for the sample tools that generate objects into the model first.
#pragma once

#include <cstdint>

#include "fixtures/plan_builder.h"

fixtures::ElemDesc DescribeElem(int32_t e);
fixtures::TexteDesc DescribeTexte(int32_t t);
