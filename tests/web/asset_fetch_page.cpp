// A browser page for the smoke test: loads, through the asset layer, one asset
// that the first download left out (so it is fetched from beside the page) and
// one that is nowhere, and puts what came back in window.assetFetch.

#include <emscripten.h>
#include <string>

#include "engine/assets/asset_reader.h"
#include "engine/assets/asset_system.h"
#include "engine/assets/json_record.h"
#include "engine/assets/loaded_assets.h"
#include "engine/platform/paths.h"
#include "engine/scene/world.h"

namespace {

struct Loads {
  engine::World world;
  engine::LoadHandle<engine::FileAsset> fetched;
  engine::LoadHandle<engine::FileAsset> absent;
};

void Step(void* arg) {
  auto* loads = static_cast<Loads*>(arg);
  loads->world.Step(1.0 / 30.0);
  if (!loads->fetched.IsDone() || !loads->absent.IsDone()) return;
  emscripten_cancel_main_loop();
  const engine::FileAsset* big = loads->fetched.Result();
  const std::string bytes = big ? big->bytes : std::string();
  engine::JsonRecord result;
  result["fetchedOk"] = loads->fetched.Status() == engine::LoadStatus::Succeeded;
  result["fetchedBytes"] = bytes.size();
  result["fetchedStartsWith"] = bytes.substr(0, 16);
  result["absentFailed"] = loads->absent.Status() == engine::LoadStatus::Failed;
  result["absentError"] = std::string(loads->absent.Error());
  emscripten_run_script(("window.assetFetch = " + result.dump() + ";").c_str());
}

}  // namespace

int main() {
  engine::Paths::SetAssetsPath("/assets");
  engine::AssetReader::FetchMissingFilesFrom("/assets", "assets/");
  auto* loads = new Loads();
  loads->fetched = loads->world.Assets().Load<engine::FileAsset>(engine::AssetRef("OnDemand/Big"));
  loads->absent =
      loads->world.Assets().Load<engine::FileAsset>(engine::AssetRef("OnDemand/Absent"));
  emscripten_set_main_loop_arg(Step, loads, 0, false);
  return 0;
}
