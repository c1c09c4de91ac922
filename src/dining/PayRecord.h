// The payload of "getPayFor": what a table's guest paid, and where the table stands (in its
// parent's coordinates) so the takings can be shown there. Valid only during the dispatch.
#pragma once

struct PayRecord {
    float pay = 0.f;
    float tip = 0.f;
    float x = 0.f;
    float y = 0.f;
};
