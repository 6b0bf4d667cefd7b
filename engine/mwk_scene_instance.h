// The one instance of a screen class: made on first use, deleted on release. A class with a
// private constructor names mwkSceneInstance<itself> a friend.
#pragma once

#include "engine/mwk_scene.h"

template <typename T> class mwkSceneInstance {
public:
    static T* Get() {
        T*& p = Slot();
        if (!p) p = new T();
        return p;
    }
    static void Release() {
        T*& p = Slot();
        delete p;
        p = nullptr;
    }

private:
    static T*& Slot() {
        static T* instance = nullptr;
        return instance;
    }
};

// A scene with one instance: class T : public mwkSingleScene<T> reaches it as T::GetInstance.
template <typename T> class mwkSingleScene : public mwkScene {
public:
    static T* GetInstance() { return mwkSceneInstance<T>::Get(); }
    static void ReleaseInstance() { mwkSceneInstance<T>::Release(); }
};
