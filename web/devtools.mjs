// Drives Debian's headless Chromium over its DevTools protocol, with Debian's `ws` module (node-ws):
// what the browser test needs, and nothing to fetch from outside the distribution.
//   const browser = await launch(path, args); const page = await browser.newPage({ width, height });
//   await page.goto(url); await page.evaluate(fn, arg); await page.screenshot(file); await page.close();
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";

const require = createRequire(import.meta.url);
const WebSocket = require("/usr/share/nodejs/ws");

// Starts the browser and waits for the address it prints for its DevTools connection.
function startBrowser(path, args, profile) {
  const child = spawn(path, ["--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`, ...args,
                             "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("the browser did not start: " + seen.slice(-400))), 60000);
    child.stderr.on("data", chunk => {
      seen += chunk.toString();
      const found = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (found) {
        clearTimeout(timer);
        child.stderr.removeAllListeners("data");
        child.stderr.resume();
        resolve({ child, address: found[1] });
      }
    });
    child.on("exit", code => reject(new Error(`the browser ended (${code}): ${seen.slice(-400)}`)));
  });
}

// One connection to the browser; commands go to the browser or, with a session, to one page.
function connect(address) {
  const socket = new WebSocket(address, { perMessageDeflate: false, maxPayload: 1 << 30 });
  const waiting = new Map();
  const listeners = [];
  let next = 1;
  socket.on("message", data => {
    const message = JSON.parse(data.toString());
    if (message.id && waiting.has(message.id)) {
      const { resolve, reject } = waiting.get(message.id);
      waiting.delete(message.id);
      if (message.error) reject(new Error(message.error.message));
      else resolve(message.result);
    } else if (message.method) {
      for (const listener of listeners) listener(message);
    }
  });
  const send = (method, params = {}, sessionId) => new Promise((resolve, reject) => {
    const id = next++;
    waiting.set(id, { resolve, reject });
    socket.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
  });
  return new Promise((resolve, reject) => {
    socket.once("error", reject);
    socket.once("open", () => resolve({ send, listen: listener => listeners.push(listener), close: () => socket.close() }));
  });
}

function makePage(connection, targetId, sessionId) {
  const send = (method, params) => connection.send(method, params, sessionId);
  const errorHandlers = [];
  const loads = [];
  connection.listen(message => {
    if (message.sessionId !== sessionId) return;
    if (message.method === "Runtime.exceptionThrown") {
      const details = message.params.exceptionDetails;
      const text = (details.exception && details.exception.description) || details.text;
      for (const handler of errorHandlers) handler(new Error(text));
    }
    if (message.method === "Page.loadEventFired") loads.splice(0).forEach(resolve => resolve());
  });
  return {
    on(event, handler) {
      if (event === "pageerror") errorHandlers.push(handler);
    },
    async goto(url) {
      const loaded = new Promise(resolve => loads.push(resolve));
      const result = await send("Page.navigate", { url });
      if (result.errorText) throw new Error(`cannot open ${url}: ${result.errorText}`);
      await loaded;
    },
    // Runs fn(arg) in the page and returns its value (fn's source is sent, so it sees only the page).
    async evaluate(fn, arg) {
      const result = await send("Runtime.evaluate", {
        expression: `(${fn})(${arg === undefined ? "" : JSON.stringify(arg)})`,
        returnByValue: true, awaitPromise: true,
      });
      if (result.exceptionDetails) {
        const details = result.exceptionDetails;
        throw new Error((details.exception && details.exception.description) || details.text);
      }
      return result.result.value;
    },
    waitForTimeout: milliseconds => new Promise(resolve => setTimeout(resolve, milliseconds)),
    async screenshot(file) {
      const { data } = await send("Page.captureScreenshot", { format: "png" });
      writeFileSync(file, Buffer.from(data, "base64"));
    },
    close: () => connection.send("Target.closeTarget", { targetId }),
  };
}

export async function launch(path, args) {
  const profile = mkdtempSync(join(tmpdir(), "suzukumo-browser-"));
  const { child, address } = await startBrowser(path, args, profile);
  const connection = await connect(address);
  return {
    async newPage({ width, height }) {
      const { targetId } = await connection.send("Target.createTarget", { url: "about:blank" });
      const { sessionId } = await connection.send("Target.attachToTarget", { targetId, flatten: true });
      await connection.send("Emulation.setDeviceMetricsOverride",
                            { width, height, deviceScaleFactor: 1, mobile: false }, sessionId);
      await connection.send("Page.enable", {}, sessionId);
      await connection.send("Runtime.enable", {}, sessionId);
      return makePage(connection, targetId, sessionId);
    },
    // Asks the browser to shut down, and waits until it has; its helper processes may still be
    // leaving the profile folder for a moment, hence the retries.
    async close() {
      const ended = new Promise(resolve => child.once("exit", resolve));
      const stop = setTimeout(() => child.kill(), 5000);
      connection.send("Browser.close").catch(() => child.kill());
      await ended;
      clearTimeout(stop);
      connection.close();
      try {
        rmSync(profile, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
      } catch (error) {
        console.log(`cannot remove the browser's profile folder ${profile}: ${error.message}`);
      }
    },
  };
}
