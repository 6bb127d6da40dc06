"""Lists every picture of this group and writes its source.

    make.py sources OUT WORK   palette pictures straight into OUT/Image, SVG files into WORK/svg
                               and the render list WORK/render.tsv (svg, png, width, height);
                               the pictures whose English differs (they carry words) also in
                               English for OUT/en/Image, listed in OUT/en/Image/words-stage.txt
    make.py manifest           prints manifest.tsv
    make.py verify OUT         checks that every listed picture exists with its size
"""
import os
import sys

import blocks
import words
import bosses
import chars
import hud
import items
import scenes
from pngpal import read_header

# path, width, height, cell width, cell height, cells, palette groups, source (SVG text or a block name)
PICTURES = []


def svg(path, w, h, make, cell=None, cells=1):
    cw, ch = cell if cell else (w, h)
    PICTURES.append((path, w, h, cw, ch, cells, 0, make))


# Effects
svg("Anime/ti.png", 32, 32, items.sparkle)
svg("Anime/clear.png", 512, 160, items.clear_banner)
svg("Anime/explode.png", 256, 256, items.explosion)
for i in range(1, 5):
    svg(f"Anime/BreakBlock{i}.png", 32, 32, lambda i=i: items.break_piece(i))

# Area backgrounds
for name, make in scenes.BACKGROUNDS.items():
    svg(f"Game/Back/{name}", 800, 600, make)

# Terrain blocks (palette pictures)
for name in blocks.BLOCKS:
    w, h, groups = blocks.block_size(name)
    PICTURES.append((f"Game/Block/{name}", w, h, w, h, 1, groups, name))

# Items loaded at start-up
svg("Game/Item/Okashi.png", 64, 32, items.okashi, cell=(32, 32), cells=2)
svg("Game/Item/wind.png", 320, 64, items.wind, cell=(64, 64), cells=5)
svg("Game/Item/Bullet1.png", 28, 28, lambda: items.orb(28, "#ffd060", "#ff4a2a", "#b02010"))
svg("Game/Item/Bullet6-3.png", 32, 32, lambda: items.orb(32, "#e0a0ff", "#7a2ad0", "#40106a", spikes=8))
svg("Game/Item/Bomb1.png", 64, 32, items.bomb, cell=(32, 32), cells=2)
svg("Game/Item/Fish1.png", 48, 40, items.fish)
svg("Game/Item/Goal.png", 100, 100, lambda: chars.goal("Suzu"))
svg("Game/Item/Goalm.png", 100, 100, lambda: chars.goal("SuzuMale"))
svg("Game/Item/Goalh.png", 100, 100, lambda: chars.goal("Choro"))
svg("Game/Item/Block1.png", 64, 64, lambda: items.crate(False))
svg("Game/Item/Block0.png", 64, 64, lambda: items.crate(True))
svg("Game/Item/WaterLarge1.png", 640, 640, lambda: items.water(0))
svg("Game/Item/WaterLarge2.png", 640, 640, lambda: items.water(1))
svg("Game/Item/PlayerBullet.png", 32, 32, items.player_shot)

# Boss stages
svg("Game/Item/BigRock.png", 200, 200, bosses.big_rock)
svg("Game/Item/SmallRock.png", 28, 28, bosses.small_rock)
svg("Game/Item/Stage1boss.png", 160, 160, bosses.oni)
svg("Game/Item/Stage2EnemyWeak.png", 110, 110, bosses.tengu)
svg("Game/Item/Stage3Enemy.png", 180, 160, bosses.catfish)
svg("Game/Item/WaterBomb.png", 28, 28, bosses.water_bomb)
svg("Game/Item/Stage4EnemyWeak.png", 200, 200, bosses.lantern)
svg("Game/Item/Stage4Bullet1.png", 256, 64, bosses.comet, cell=(128, 64), cells=2)
svg("Game/Item/Stage5Enemy.png", 140, 140, bosses.tanuki)
svg("Game/Item/Stage6EnemyWeak.png", 100, 100, bosses.ninja)
svg("Game/Item/Stage6Missile.png", 40, 28, bosses.missile)
svg("Game/Item/Stage7Enemy.png", 112, 112, bosses.hawk)
svg("Game/Item/Stage8Enemy1.png", 144, 144, lambda: bosses.thunder(True))
svg("Game/Item/Stage8Enemy2.png", 136, 136, lambda: bosses.thunder(False))
svg("Game/Item/Stage8Enemy1Atk.png", 170, 170, bosses.charge_wave)
svg("Game/Item/Stage8Enemy3Atk.png", 32, 32, bosses.thunder_shot)

# Stage screen furniture
svg("Game/GameFrame.png", 800, 40, hud.game_frame)
svg("Game/Pause.png", 800, 560, hud.pause)
svg("Game/PauseSelect.png", 240, 80, hud.pause_select)
svg("Game/result.png", 400, 300, hud.result)
svg("Game/BlockSelecting.png", 64, 64, hud.block_selecting)

# Player characters
for who in ("Suzu", "SuzuMale", "Choro"):
    size = chars.HEROES[who]["size"]
    dead = 24 if who != "Choro" else 20
    svg(f"Player/{who}/std.png", size, size, lambda who=who: chars.character(who, "std"))
    svg(f"Player/{who}/tech.png", size, size, lambda who=who: chars.character(who, "tech"))
    svg(f"Player/{who}/dead.png", dead, dead, lambda who=who: chars.character(who, "dead"))
    svg(f"Player/{who}/pointer.png", 32, 32, lambda who=who: chars.pointer(who))


def write_sources(out, work):
    image = os.path.join(out, "Image")
    jobs = []
    for path, w, h, _cw, _ch, _cells, groups, make in PICTURES:
        target = os.path.join(image, path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if groups:
            blocks.write_block(make, target)
            continue
        source = os.path.join(work, "svg", path[:-4] + ".svg")
        os.makedirs(os.path.dirname(source), exist_ok=True)
        with open(source, "w", encoding="utf-8") as f:
            f.write(make())
        jobs.append(f"{source}\t{target}\t{w}\t{h}\n")
    jobs += write_english_sources(out, work)
    with open(os.path.join(work, "render.tsv"), "w", encoding="utf-8") as f:
        f.writelines(jobs)


WORDS_LIST = "words-stage.txt"


def write_english_sources(out, work):
    """The English overlay: only the pictures that change, with their list."""
    image = os.path.join(out, "en", "Image")
    listed = os.path.join(image, WORDS_LIST)
    if os.path.exists(listed):  # none of the last build's English pictures outlives its words
        with open(listed, encoding="utf-8") as f:
            for line in f:
                old = os.path.join(image, line.strip().split("\\", 1)[-1].replace("\\", "/"))
                if line.strip() and os.path.exists(old):
                    os.remove(old)
    with_words, jobs = [], []
    for path, w, h, _cw, _ch, _cells, groups, make in PICTURES:
        if groups:
            continue
        words.LANGUAGE = "ja"
        japanese = make()
        words.LANGUAGE = "en"
        english = make()
        words.LANGUAGE = "ja"
        if english == japanese:
            continue
        with_words.append(path)
        source = os.path.join(work, "svg-en", path[:-4] + ".svg")
        target = os.path.join(image, path)
        os.makedirs(os.path.dirname(source), exist_ok=True)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(source, "w", encoding="utf-8") as f:
            f.write(english)
        jobs.append(f"{source}\t{target}\t{w}\t{h}\n")
    os.makedirs(image, exist_ok=True)
    with open(listed, "w", encoding="utf-8", newline="") as f:
        f.write("".join("Image\\" + p.replace("/", "\\") + "\n" for p in with_words))
    return jobs


def manifest():
    lines = ["# path\twidth\theight\tcell_width\tcell_height\tcells\tpalette_groups\n"]
    for path, w, h, cw, ch, cells, groups, _make in PICTURES:
        lines.append(f"{path}\t{w}\t{h}\t{cw}\t{ch}\t{cells}\t{groups}\n")
    return "".join(lines)


def verify(out):
    bad = 0
    english = []
    listed = os.path.join(out, "en", "Image", WORDS_LIST)
    with open(listed, encoding="utf-8") as f:
        english = [line.strip().split("\\", 1)[-1].replace("\\", "/") for line in f if line.strip()]
    pictures = [(os.path.join("Image", p[0]),) + p[1:] for p in PICTURES]
    pictures += [(os.path.join("en", "Image", p[0]),) + p[1:] for p in PICTURES if p[0] in english]
    for path, w, h, _cw, _ch, _cells, groups, _make in pictures:
        target = os.path.join(out, path)
        try:
            size = read_header(target)
        except (OSError, ValueError) as e:
            print(f"missing or broken: {path}: {e}", file=sys.stderr)
            bad += 1
            continue
        if size[:2] != (w, h) or (size[2] == 3) != bool(groups):
            print(f"wrong picture: {path}: {size}, wanted {w}x{h}", file=sys.stderr)
            bad += 1
    return bad


if __name__ == "__main__":
    cmd = sys.argv[1] if len(sys.argv) > 1 else ""
    if cmd == "sources":
        write_sources(sys.argv[2], sys.argv[3])
    elif cmd == "manifest":
        sys.stdout.write(manifest())
    elif cmd == "verify":
        sys.exit(1 if verify(sys.argv[2]) else 0)
    else:
        sys.exit(__doc__)
