# Sourced by scripts/test and scripts/fuzz: fills a fuzz target's working corpus with the committed
# inputs (fuzz/corpus/<target>) and the shipped files that target reads.
ballworks_fuzz_seed() {
  local name=$1 work=$2
  cp -r "fuzz/corpus/$name/." "$work/" 2>/dev/null || true
  local -a shipped=()
  case "$name" in
    scene_file) shipped=(assets/scenes assets/prefabs) ;;
    locales) shipped=(assets/locales) ;;
    skin) shipped=(assets/skins) ;;
    animator_controller) shipped=(assets/animations) ;;
    sprite_manifest) shipped=(assets/sprites/manifest.json) ;;
    ad_settings) shipped=(assets/services/ads.json) ;;
    save_data) shipped=(fuzz/corpus/nrbf_reader) ;;
  esac
  local source
  for source in "${shipped[@]}"; do
    find "$source" -name '*.json' -o -name '*.dat' | while read -r file; do
      cp "$file" "$work/shipped-$(echo "$file" | tr '/' '_')"
    done
  done
}
