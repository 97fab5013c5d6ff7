#include "game/scenes/init_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/content/dynamic_optimisation.h"
#include "game/flow/init.h"
#include "game/flow/loader_timeout.h"
#include "game/flow/loading_screen.h"
#include "game/flow/loading_screens.h"
#include "game/flow/message_manager.h"
#include "game/flow/scene_loader.h"

namespace game {
namespace {

void BuildUiCamera(engine::World& world) {
  engine::GameObject& object = world.CreateObject("UiCamera");
  object.SetTag(kUiCameraTag);
  object.AddComponent<engine::Camera>().SetProjection(engine::Camera::Projection::Orthographic);
  world.KeepAcrossScenes(object);
}

void ConfigureLoadingScreen(LoadingScreen& loading) {
  loading.m_vantorelTransition = engine::AssetRef(kLogoScreenTemplate);
  loading.m_defaultTransition = engine::AssetRef(kDefaultScreenTemplate);
  TransitionImages pictures;
  for (int i = 0; i < kLoadingPictureCount; ++i) pictures.m_transitions.emplace_back(LoadingPictureTemplate(i));
  loading.transitionImagesPerGame.push_back(std::move(pictures));
}

}  // namespace

void BuildInitScene(engine::World& world) {
  BuildUiCamera(world);
  world.CreateObject("SceneLoader").AddComponent<SceneLoader>();
  world.CreateObject("LoaderTimeout").AddComponent<LoaderTimeout>();
  ConfigureLoadingScreen(world.CreateObject("LoadingScreen").AddComponent<LoadingScreen>());
  world.CreateObject("MessageManager").AddComponent<MessageManager>();
  world.CreateObject("DynamicOptimisation").AddComponent<DynamicOptimisation>();
  // Last: the others are in place when the boot starts asking for them.
  world.CreateObject("Init").AddComponent<Init>();
  engine::Log::Dev("The start-up scene is built.");
}

}  // namespace game
