// The browser test (scripts/web --test): headless Chromium plays the web build served from
// build-web/site and its results are held against the native program's.
//   1. The area 1 stage 1 replay on the replay test's data clears with the native run's time and score.
//   2. The title screen, saved by the game at a fixed frame, matches the native picture closely; the
//      page, opened again in the same browser, finds the save the replay's page made and can save.
//   3. A stage with the real data pack is pictured, for a person to look at.
// Usage: node browser_test.mjs SITE NATIVE_PROGRAM SOURCE_ROOT SHOTS_FOLDER
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { inflateSync } from "node:zlib";
import { launch } from "./devtools.mjs";
import { startServer } from "./serve.mjs";

const [site, native, root, shots] = process.argv.slice(2);
const replay = join(root, "tests/replays/area1-stage1.log");
const replayData = join(root, "tests/fixtures/replay-data");
const titleFrame = 100;
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? "ok" : "FAILED"}: ${what}`);
  if (!ok) failures++;
}

// Decodes an 8-bit RGB or RGBA PNG without interlacing (what the game and Chromium write).
function decodePng(bytes) {
  let at = 8, width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString("latin1", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 6 && body[9] !== 2)) throw new Error("unsupported PNG");
      channels = body[9] === 6 ? 4 : 3;
    }
    if (type === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) pixels[(y * width + x) * 4 + k] = line[x * channels + k];
      pixels[(y * width + x) * 4 + 3] = 255;
    }
    previous = line;
  }
  return { width, height, pixels };
}

// Mean difference of the colour channels (0 to 255), and the share of pixels off by more than 48
// in some channel.
function comparePictures(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, far: 1 };
  let sum = 0, far = 0;
  for (let i = 0; i < a.pixels.length; i += 4) {
    let worst = 0;
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(a.pixels[i + k] - b.pixels[i + k]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > 48) far++;
  }
  const count = a.pixels.length / 4;
  return { mean: sum / (count * 3), far: far / count };
}

function runNative(args, folder) {
  const output = execFileSync(native, ["--headless", ...args], { cwd: folder, encoding: "utf8" });
  return JSON.parse(output.trim().split("\n").pop());
}

// Opens the page with the query, waits until the game has ended (or `until` holds), and returns
// what the page collected.
async function play(browser, base, query, limitSeconds, until) {
  const page = await browser.newPage({ width: 800, height: 600 });
  page.on("pageerror", error => console.log("page error: " + error.message));
  await page.goto(`${base}?${query}`);
  const deadline = Date.now() + limitSeconds * 1000;
  let state;
  for (;;) {
    state = await page.evaluate(() => ({ exitCode: window.suzukumo.exitCode, frames: window.suzukumo.frameWork.length }));
    if (state.exitCode !== null || (until && (await until(page, state))) || Date.now() > deadline) break;
    await page.waitForTimeout(250);
  }
  const result = await page.evaluate(() => ({ ...window.suzukumo, timedOut: false }));
  result.timedOut = result.exitCode === null && !(until && (await until(page, state)));
  return { page, result };
}

async function readPageFile(page, path) {
  const bytes = await page.evaluate(file => {
    try { return Array.from(FS.readFile(file)); } catch { return null; }
  }, path);
  return bytes && Buffer.from(bytes);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
}

const scratch = mkdtempSync(join(tmpdir(), "suzukumo-web-test-"));
const server = await startServer(site);
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch("/usr/bin/chromium",
  ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
         "--disable-component-update", "--disable-sync", "--autoplay-policy=no-user-gesture-required"]);
try {
  // 1. The replay.
  const expected = runNative(["--stage", "1-1", "--data", replayData, "--partial-data", "--input", replay], scratch);
  console.log("native: " + JSON.stringify(expected));
  const started = Date.now();
  const { page: replayPage, result } = await play(browser, base,
    "package=test-files&data=/test/replay-data&partial-data=1&stage=1-1&input=test/area1-stage1.log", 240);
  const seconds = (Date.now() - started) / 1000;
  console.log("browser: " + JSON.stringify(result.report));
  check(result.exitCode === 0, `the page's game ended by itself (exit code ${result.exitCode})`);
  check(result.report && result.report.result === 1, "the stage is cleared in the browser");
  for (const field of ["time", "score", "hp", "frames"]) {
    check(result.report && result.report[field] === expected[field],
          `${field} is the native run's (${expected[field]}, browser ${result.report && result.report[field]})`);
  }
  const work = result.frameWork.slice(10);
  console.log(`frames: ${result.frameWork.length} in ${seconds.toFixed(1)} s (${(result.frameWork.length / seconds).toFixed(1)} a second); ` +
              `game work per frame: median ${median(work).toFixed(2)} ms, mean ${(work.reduce((s, v) => s + v, 0) / work.length).toFixed(2)} ms`);
  await replayPage.close();

  // 2. The title.
  writeFileSync(join(site, "test", "title.log"), `${titleFrame + 20} 400 300 0 0\n`);
  writeFileSync(join(scratch, "title.log"), `${titleFrame + 20} 400 300 0 0\n`);
  const nativeTitle = join(shots, "title-native.png");
  runNative(["--data", join(root, "build/data-archives"), "--input", join(scratch, "title.log"),
             "--screenshot", `${titleFrame}:${nativeTitle}`], scratch);
  const { page: titlePage, result: titleResult } = await play(browser, base,
    `input=test/title.log&screenshot=${titleFrame}:/shots/title.png`, 120,
    async (page, state) => state.frames >= titleFrame + 5);
  await titlePage.screenshot(join(shots, "title-page.png"));
  const webTitle = await readPageFile(titlePage, "/shots/title.png");
  check(webTitle !== null, "the browser game saved its title picture");
  if (webTitle) {
    writeFileSync(join(shots, "title-web.png"), webTitle);
    const difference = comparePictures(decodePng(readFileSync(nativeTitle)), decodePng(webTitle));
    console.log(`title: mean difference ${difference.mean.toFixed(3)} of 255, ${(difference.far * 100).toFixed(3)} % of pixels far off`);
    check(difference.mean < 2 && difference.far < 0.01, "the browser's title matches the native one closely");
  }
  const pageTitle = decodePng(readFileSync(join(shots, "title-page.png")));
  if (webTitle) {
    const difference = comparePictures(pageTitle, decodePng(webTitle));
    console.log(`title as the page shows it: mean difference ${difference.mean.toFixed(3)} from the game's own picture`);
  }
  // The replay's page saved; this page is the same browser opened again, so it reads that save back.
  check((await readPageFile(titlePage, "/save/SaveData.dat")) !== null, "the save made by an earlier page is kept");
  check(!titleResult.output.some(line => /cannot|damaged/.test(line)), "the title run reported no problem");
  await titlePage.close();

  // 3. A stage with the real data, for the eye.
  const stageFrame = 900;
  const { page: stagePage, result: stageResult } = await play(browser, base,
    `stage=1-1&input=test/area1-stage1.log&screenshot=${stageFrame}:/shots/stage.png`, 120,
    async (page, state) => state.frames >= stageFrame + 2);
  const stageWork = stageResult.frameWork.slice(10);
  console.log(`stage with the data pack: game work per frame over ${stageWork.length} frames: ` +
              `median ${median(stageWork).toFixed(2)} ms, mean ${(stageWork.reduce((s, v) => s + v, 0) / stageWork.length).toFixed(2)} ms`);
  await stagePage.screenshot(join(shots, "stage-page.png"));
  const stage = await readPageFile(stagePage, "/shots/stage.png");
  check(stage !== null, "the browser game saved a stage picture");
  if (stage) writeFileSync(join(shots, "stage-web.png"), stage);
  await stagePage.close();
} finally {
  await browser.close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`${failures === 0 ? "browser test passed" : `browser test: ${failures} checks failed`}; pictures in ${shots}`);
process.exit(failures === 0 ? 0 : 1);
