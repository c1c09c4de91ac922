// The waitress who carries dishes from the counter to the tables. She is three skeletons (side,
// front, back) of which one shows at a time; this class only knows how she looks and what she
// holds. Where she walks is the game scene's business: it moves her and calls the looks here at
// each turn. Sideways she faces left at horizontal scale 0.6 and right at -0.6.
#pragma once

#include "engine/scene/Sprite.h"

#include <string>

class Dish;
namespace eng::skeleton {
class SkeletonAnimation;
}

class Waitress : public eng::Sprite {
public:
    enum WorkState { Idle = 0, ToTable = 1, BackToCounter = 2, BackToStart = 3 };
    enum WalkDir { Sideways = 0, UpDown = 1 };
    // The skeleton data names in the skeleton cache.
    static constexpr const char* FrontSkeleton = "waitress_front";
    static constexpr const char* BackSkeleton = "waitress_back";
    static constexpr const char* SideSkeleton = "waitress_side";
    static constexpr float SkeletonScale = 2.5f;
    // Her horizontal scale while out on the floor.
    static constexpr float WalkScale = 0.6f;

    // A skeleton missing from the cache leaves that view blank (one log line); she works the same.
    static Waitress* create();
    bool init() override;

    virtual int getWorkState() const { return mWorkState; }
    virtual void setWorkState(int state) { mWorkState = state; }
    virtual int getWalkDir() const { return mWalkDir; }
    virtual void setWalkDir(int dir) { mWalkDir = dir; }
    virtual Dish* getHoldDish() const { return mHoldDish; }
    virtual void setHoldDish(Dish* dish) { mHoldDish = dish; }

    // Looks; none of them moves her. Each shows its skeleton from the set-up pose.
    // Sideways with empty hands.
    void sideRun();
    // Sideways carrying a dish.
    void dishRun();
    // Up the room, seen from behind.
    void backRun();
    // Down the room, seen from the front; keeps her facing.
    void frontRun();
    // Puts the dish down at a table: stops her movement where she stands.
    void serve();
    // Idle at her start position; after some loops she changes to another idle animation.
    void idle();

    eng::skeleton::SkeletonAnimation* getSkeleton() const { return mSkeleton; }
    eng::skeleton::SkeletonAnimation* getSideSkeleton() const { return mSideSkeleton; }
    eng::skeleton::SkeletonAnimation* getFrontSkeleton() const { return mFrontSkeleton; }
    eng::skeleton::SkeletonAnimation* getBackSkeleton() const { return mBackSkeleton; }
    // Loops of an idle animation before the next one, drawn by idle() (5 to 10).
    int getIdleLoops() const { return mIdleLoops; }

    Waitress() = default;

private:
    eng::skeleton::SkeletonAnimation* makeSkeleton(const char* name, float speed);
    void show(eng::skeleton::SkeletonAnimation* target, const std::string& animation, bool loop);
    static std::string randomIdle();

    int mWorkState = Idle;
    int mWalkDir = Sideways;
    Dish* mHoldDish = nullptr;
    eng::skeleton::SkeletonAnimation* mSkeleton = nullptr;
    eng::skeleton::SkeletonAnimation* mSideSkeleton = nullptr;
    eng::skeleton::SkeletonAnimation* mFrontSkeleton = nullptr;
    eng::skeleton::SkeletonAnimation* mBackSkeleton = nullptr;
    int mIdleLoops = 0;
};
