// Affine transforms compose in the right order and invert; rectangles union and contain.
#include "engine/core/Math.h"

#include <gtest/gtest.h>

using namespace eng;

// (1, 1) is scaled to (2, 3), then moved to (12, 23). The other order would give (22, 63), so the
// numbers tell the two apart.
TEST(Math, TransformComposesInnerFirstAndInverts) {
    AffineTransform scale{2.f, 0.f, 0.f, 3.f, 0.f, 0.f};
    AffineTransform move = AffineTransform::translation(10.f, 20.f);
    Vec2 p = scale.then(move).apply({1.f, 1.f});
    EXPECT_TRUE(p.equals({12.f, 23.f}));
    Vec2 back = scale.then(move).inverse().apply(p);
    EXPECT_TRUE(back.equals({1.f, 1.f}));
}

// The union spans x 0 to 15 and y -5 to 10. The far corner (10, 10) counts as inside.
TEST(Math, RectUnionAndContains) {
    Rect a{0, 0, 10, 10};
    Rect u = a.unionWithRect({5, -5, 10, 10});
    EXPECT_EQ(u, Rect(0, -5, 15, 15));
    EXPECT_TRUE(a.containsPoint({10, 10}));
    EXPECT_FALSE(a.containsPoint({10.1f, 5}));
}
