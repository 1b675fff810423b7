/*
 * Compiles a caller's drawing into one display list and replays that list for as long as the key
 * compares equal.
 */
#include "scene/StaticSceneList.h"

#include <GL/gl.h>

#include "text/BitmapFont.h"

void StaticSceneKey::AddFont(const BitmapFont* font) {
  view.push_back(font ? static_cast<double>(font->listBase) : 0.0);
  view.push_back(font ? static_cast<double>(font->height) : 0.0);
}

void StaticSceneList::Draw(const StaticSceneKey& key, const std::function<void()>& draw) {
  if (!recorded_ || !(key_ == key)) {
    if (!list_) list_ = glGenLists(1);
    // recorded_ stays false on this path, so the next Draw asks for a list name again.
    if (!list_) {
      draw();
      return;
    }
    glNewList(list_, GL_COMPILE);
    draw();
    glEndList();
    key_ = key;
    recorded_ = true;
    ++recordings;
  }
  glCallList(list_);
}

void StaticSceneList::Release() {
  if (list_) glDeleteLists(list_, 1);
  Forget();
}

void StaticSceneList::Forget() {
  list_ = 0;
  recorded_ = false;
}
