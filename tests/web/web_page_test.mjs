// The browser version against the native program: serves the built site on
// 127.0.0.1, types key scripts into it in headless Chromium and compares the
// canvas pixel for pixel with the replay tool's PNG for the same keys, and
// each downloaded report byte for byte with the report the replay tool wrote.
// Also: the file list after a reload, "Borrar" with its confirmation, a save
// the browser's storage refuses, Escape and "Empezar de nuevo", the keys whose
// browser action is prevented, and the page opening offline.
//
//   node web_page_test.mjs SITE_DIR REPLAY_TOOL [ARTIFACT_DIR]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { chromium } from 'playwright-core';

const [siteDir, replayArg, artifactArg] = process.argv.slice(2);
const replayTool = replayArg && path.resolve(replayArg);
if (!siteDir || !replayArg) {
    console.error('usage: node web_page_test.mjs SITE_DIR REPLAY_TOOL [ARTIFACT_DIR]');
    process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'ascensores-web.'));
const artifacts = artifactArg || path.join(work, 'artifacts');
fs.mkdirSync(artifacts, { recursive: true });
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

// --- the site on a free port ------------------------------------------------

const mimeTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
    '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
    '.svg': 'image/svg+xml',
};

function serve(folder) {
    const root = path.resolve(folder);
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        const file = path.join(root, name.endsWith('/') ? `${name}index.html` : name);
        if (!file.startsWith(root) || !fs.existsSync(file)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, { 'Content-Type': mimeTypes[path.extname(file)] || 'application/octet-stream' });
        response.end(fs.readFileSync(file));
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// --- the native program -----------------------------------------------------

// Decodes the replay tool's PNG (8-bit RGB or RGBA, not interlaced) to RGBA.
function decodePng(file) {
    const data = fs.readFileSync(file);
    let offset = 8;
    let width = 0, height = 0, colourType = 0;
    const chunks = [];
    while (offset < data.length) {
        const length = data.readUInt32BE(offset);
        const type = data.toString('latin1', offset + 4, offset + 8);
        const body = data.subarray(offset + 8, offset + 8 + length);
        if (type === 'IHDR') {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            assert.equal(body[8], 8, 'PNG bit depth');
            colourType = body[9];
            assert.equal(body[12], 0, 'PNG interlace');
        } else if (type === 'IDAT') {
            chunks.push(body);
        }
        offset += 12 + length;
    }
    const channels = { 2: 3, 6: 4 }[colourType];
    assert.ok(channels, `PNG colour type ${colourType}`);
    const raw = zlib.inflateSync(Buffer.concat(chunks));
    const stride = width * channels;
    const rows = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const a = x >= channels ? rows[y * stride + x - channels] : 0;
            const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
            const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
            let value = line[x];
            if (filter === 1) value += a;
            else if (filter === 2) value += b;
            else if (filter === 3) value += (a + b) >> 1;
            else if (filter === 4) {
                const p = a + b - c;
                const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
                value += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
            }
            rows[y * stride + x] = value & 255;
        }
    }
    const rgba = Buffer.alloc(width * height * 4);
    for (let i = 0; i < width * height; ++i) {
        rgba[i * 4] = rows[i * channels];
        rgba[i * 4 + 1] = rows[i * channels + 1];
        rgba[i * 4 + 2] = rows[i * channels + 2];
        rgba[i * 4 + 3] = channels === 4 ? rows[i * channels + 3] : 255;
    }
    return { width, height, rgba };
}

let runCount = 0;

// Runs the replay tool on `script` in a fresh folder (prepared by `prepare`);
// gives the screen at the end and the report files it wrote.
function replay(script, prepare = () => {}) {
    const folder = path.join(work, `native-${++runCount}`);
    fs.mkdirSync(folder);
    prepare(folder);
    const png = path.join(work, `native-${runCount}.png`);
    const result = spawnSync(replayTool, ['--keys', script, '--png', png], { cwd: folder, encoding: 'utf8' });
    assert.equal(result.status, 0, `replay tool on ${JSON.stringify(script)}: ${result.stderr}`);
    const reports = new Map();
    for (const name of fs.readdirSync(folder)) {
        if (fs.statSync(path.join(folder, name)).isFile()) reports.set(name, fs.readFileSync(path.join(folder, name)));
    }
    return { screen: decodePng(png), reports };
}

// --- typing into the page ---------------------------------------------------

const namedKeys = {
    Enter: { key: 'Enter', code: 'Enter', windowsVirtualKeyCode: 13, text: '\r' },
    Esc: { key: 'Escape', code: 'Escape', windowsVirtualKeyCode: 27 },
    BS: { key: 'Backspace', code: 'Backspace', windowsVirtualKeyCode: 8 },
    Tab: { key: 'Tab', code: 'Tab', windowsVirtualKeyCode: 9 },
    Del: { key: 'Delete', code: 'Delete', windowsVirtualKeyCode: 46 },
    Left: { key: 'ArrowLeft', code: 'ArrowLeft', windowsVirtualKeyCode: 37 },
    Up: { key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 },
    Right: { key: 'ArrowRight', code: 'ArrowRight', windowsVirtualKeyCode: 39 },
    Down: { key: 'ArrowDown', code: 'ArrowDown', windowsVirtualKeyCode: 40 },
    Home: { key: 'Home', code: 'Home', windowsVirtualKeyCode: 36 },
    End: { key: 'End', code: 'End', windowsVirtualKeyCode: 35 },
    // The key left of 1 on a Spanish layout, where it types "º".
    KeyLeftOf1: { key: 'º', code: 'Backquote', windowsVirtualKeyCode: 220, text: 'º' },
};
for (let n = 1; n <= 12; ++n) namedKeys[`F${n}`] = { key: `F${n}`, code: `F${n}`, windowsVirtualKeyCode: 111 + n };

function physicalCode(ch) {
    if (/^[a-z]$/i.test(ch)) return `Key${ch.toUpperCase()}`;
    if (/^[0-9]$/.test(ch)) return `Digit${ch}`;
    return { ' ': 'Space', '/': 'Slash', "'": 'Quote', '.': 'Period', '-': 'Minus', ',': 'Comma' }[ch] || '';
}

// The presses of a key script, in the replay tool's notation.
function presses(script) {
    const list = [];
    for (let i = 0; i < script.length;) {
        if (script[i] === '<') {
            const end = script.indexOf('>', i);
            const name = script.slice(i + 1, end);
            i = end + 1;
            if (name === 'lt') list.push(character('<'));
            else {
                assert.ok(namedKeys[name], `key name <${name}>`);
                list.push(namedKeys[name]);
            }
        } else {
            const ch = String.fromCodePoint(script.codePointAt(i));
            i += ch.length;
            if (ch !== '\n') list.push(character(ch));
        }
    }
    return list;
}

function character(ch) {
    return { key: ch, code: physicalCode(ch), text: ch, unmodifiedText: ch };
}

// Raw DevTools key events: they carry any character (Playwright's own
// keyboard cannot type "Ñ") with its key and code, as a keyboard would.
async function type(session, page, script, { wait = true } = {}) {
    for (const press of presses(script)) {
        const { text, ...rest } = press;
        await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...rest });
        await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...rest });
    }
    if (wait) await settle(page);
}

// Until the program has taken every key and waits for the next one.
async function settle(page) {
    await page.waitForFunction(() => AscPage.isWaiting(), null, { timeout: 10000 });
}

async function canvasPixels(page) {
    const base64 = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let text = '';
        for (let i = 0; i < data.length; i += 0x8000) {
            text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
        }
        return btoa(text);
    });
    return Buffer.from(base64, 'base64');
}

let comparisons = 0;

// The line under the fault message where "Grabar" says what happened.
const reportLine = { x1: 12, y1: 465, x2: 628, y2: 472 };
const inside = (i, box) => {
    const x = (i / 4) % 640, y = Math.floor(i / 4 / 640);
    return box && x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
};

// The colours in `box` of an RGBA picture, as a sorted list of "r,g,b".
function coloursIn(rgba, box) {
    const seen = new Set();
    for (let i = 0; i < rgba.length; i += 4) {
        if (inside(i, box)) seen.add(`${rgba[i]},${rgba[i + 1]},${rgba[i + 2]}`);
    }
    return [...seen].sort();
}

async function expectSameScreen(page, native, label, ignore = null) {
    const web = await canvasPixels(page);
    assert.equal(native.width, 640);
    assert.equal(native.height, 480);
    let differing = 0, first = null;
    for (let i = 0; i < web.length; i += 4) {
        if (inside(i, ignore)) continue;
        if (web[i] !== native.rgba[i] || web[i + 1] !== native.rgba[i + 1] || web[i + 2] !== native.rgba[i + 2]) {
            if (first === null) first = i / 4;
            ++differing;
        }
    }
    if (differing) {
        const stem = path.join(artifacts, label.replace(/[^a-z0-9]+/gi, '-'));
        await page.locator('#canvas').screenshot({ path: `${stem}-web.png` });
        fs.copyFileSync(path.join(work, `native-${runCount}.png`), `${stem}-native.png`);
        assert.fail(`${label}: ${differing} pixels differ from the native program, the first at ` +
                    `(${first % 640}, ${Math.floor(first / 640)}); pictures in ${stem}-*.png`);
    }
    ++comparisons;
}

async function listedFiles(page) {
    return page.$$eval('#file-list a', (links) => links.map((a) => a.textContent));
}

async function download(page, name) {
    const [file] = await Promise.all([page.waitForEvent('download'),
                                      page.locator('#file-list a', { hasText: name }).click()]);
    assert.equal(file.suggestedFilename(), name);
    const bytes = fs.readFileSync(await file.path());
    if (await page.evaluate(() => AscPage.isWaiting())) {
        await page.waitForFunction(() => document.activeElement.id === 'canvas', null, { timeout: 5000 });
    }
    return bytes;
}

async function firstFrame(page) {
    await page.waitForFunction(() => performance.getEntriesByName('ascensores-first-frame').length > 0,
                               null, { timeout: 15000 });
    await settle(page);
    return page.evaluate(() => performance.getEntriesByName('ascensores-first-frame')[0].startTime);
}

// `screens`: the screens over the form still open, each left with Escape.
async function endRun(page, session, screens = 0) {
    if (screens > 0) await type(session, page, '<Esc>'.repeat(screens));
    await type(session, page, '<Esc>', { wait: false });
    await page.locator('#restart').waitFor({ state: 'visible' });
}

async function restart(page) {
    await page.locator('#restart').click();
    await settle(page);
}

// --- the cases --------------------------------------------------------------

// An office of 1,000 persons over 12 stops and 42 m, control mode 3, 15 lifts.
const officeKeys = 'ub1000<Enter>n12<Enter>r42<Del><Del><Del><Enter>mº 15<Enter>';

// Every editor (text, number, lift count) with its editing keys, every
// estimator of every building use and of the basement, every choice, the
// credits, a calculation, and refused keys.
const formScripts = [
    ['text fields', 'oObra Ñandú<Enter>dCalle Mayor, 1<Enter>aJ. Pérez<Enter>f01-02-2027<Enter>' +
                    'o<Home><Del><Right><BS>X<End>Y<Left>z<Enter>dabc<Esc>lCLAVE2<Enter>'],
    ['number fields', '%25<Enter>t60<Enter>n12<Enter>r40<Enter>e10<Enter>.2<Enter>-7<Enter>' +
                      'b350<Enter>º3<Enter>ª<Enter>n<BS><BS>99<Esc><Enter>'],
    ['choices and credits', 'ssvvvmmcccpphhhuu?x?<Enter>'],
    ['basement estimators', '.3<Enter>:0<Enter>40<Enter>900<Enter>-9<Enter><Enter>'],
    ['help screen', '<F1>x<F1><Enter>'],
    ['alternatives sheet', '<F2><Right><Right><Down><Left><Up>vsx<Esc><F2><Down><Right><Enter><Enter>'],
    ['simulation screen', '<F4>t+<Enter>-x', 1],
    ['simulation of an office', `${officeKeys}<F4>`, 1],
    ['simulation from the sheet', '<F2><Right><F4>t<Esc><Right><F4>', 2],
];
for (let use = 0; use < 8; ++use) {
    formScripts.push([`population estimator after ${use} changes of use`,
                      `${'u'.repeat(use)}b0<Enter>12<Enter>8<Enter><Enter>`]);
}

const failedActionScript = `l${'<Del>'.repeat(8)}<Enter>g`;
const preventedKeys = ['Backspace', 'ArrowLeft', 'Tab', 'F1', 'F2', '/', "'"];

async function main() {
    const server = await serve(siteDir);
    const url = `http://127.0.0.1:${server.address().port}/`;
    const browser = await chromium.launch({ executablePath: chromiumPath,
                                            args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
    const context = await browser.newContext({ viewport: { width: 1400, height: 1100 }, acceptDownloads: true });
    let page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
    let session = await context.newCDPSession(page);
    const timings = { firstFrames: [] };

    try {
        await page.goto(url);
        timings.firstFrames.push(await firstFrame(page));
        assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'focus at load');
        await expectSameScreen(page, replay('').screen, 'start-up');

        for (const [label, script, screensOpen] of formScripts) {
            await type(session, page, script);
            await expectSameScreen(page, replay(script).screen, label);
            await endRun(page, session, screensOpen);
            await restart(page);
        }

        // F4 on the office of 15 lifts: from the key to the screen, its ten
        // runs of an hour included, and the same pixels as the native
        // program's (the screen shows a digest of every figure's bits, so
        // equal pixels mean equal doubles).
        timings.simulation = [];
        for (let i = 0; i < 3; ++i) {
            await type(session, page, officeKeys);
            const start = Date.now();
            await type(session, page, '<F4>');
            timings.simulation.push(Date.now() - start);
            await expectSameScreen(page, replay(`${officeKeys}<F4>`).screen, 'office simulation, timed');
            await endRun(page, session, 1);
            await restart(page);
        }
        const fastest = Math.min(...timings.simulation);
        assert.ok(fastest < 250, `F4 on the office takes ${fastest} ms in the page`);

        // A failed action: a save without a file key.
        await type(session, page, failedActionScript);
        await expectSameScreen(page, replay(failedActionScript).screen, 'save without a key');
        assert.deepEqual(await listedFiles(page), []);
        await endRun(page, session);
        await restart(page);

        // The key left of 1 opens the lift count on the form, and types what
        // the layout prints on it in a field.
        await type(session, page, '<KeyLeftOf1>3<Enter>o<KeyLeftOf1>z<Enter>');
        await expectSameScreen(page, replay('<KeyLeftOf1>3<Enter>oºz<Enter>').screen, 'key left of 1');
        await endRun(page, session);
        await restart(page);

        // Full screen: the whole factor while it fills most of the screen,
        // otherwise the largest 4:3 picture, as on the desktop.
        for (const [viewport, expected] of [[{ width: 1400, height: 1100 }, { x: 60, y: 70, width: 1280, height: 960 }],
                                            [{ width: 1000, height: 800 }, { x: 0, y: 25, width: 1000, height: 750 }]]) {
            await page.setViewportSize(viewport);
            await type(session, page, '<F11>');
            await page.waitForFunction(() => document.fullscreenElement !== null);
            const shownPicture = () => page.evaluate(() => {
                const visible = [...document.querySelectorAll('#screen canvas')]
                    .find((c) => getComputedStyle(c).display !== 'none' && getComputedStyle(c).opacity !== '0');
                const box = visible.getBoundingClientRect();
                return { x: box.x, y: box.y, width: box.width, height: box.height };
            });
            let shown = await shownPicture();
            for (let tries = 0; tries < 50 && JSON.stringify(shown) !== JSON.stringify(expected); ++tries) {
                await new Promise((resolve) => setTimeout(resolve, 100));
                shown = await shownPicture();
            }
            assert.deepEqual(shown, expected, `full screen at ${viewport.width}x${viewport.height}`);
            await page.screenshot({ path: path.join(artifacts, `full-screen-${viewport.width}x${viewport.height}.png`) });
            // Out again with Alt+Enter.
            await session.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', modifiers: 1, key: 'Enter',
                                                           code: 'Enter', windowsVirtualKeyCode: 13 });
            await session.send('Input.dispatchKeyEvent', { type: 'keyUp', modifiers: 1, key: 'Enter', code: 'Enter',
                                                           windowsVirtualKeyCode: 13 });
            await page.waitForFunction(() => document.fullscreenElement === null);
            await settle(page);
        }
        await page.setViewportSize({ width: 1400, height: 1100 });
        await page.waitForFunction(() => document.getElementById('canvas').getBoundingClientRect().width === 1280,
                                   null, { timeout: 5000 });

        // The error tone: a 60 Hz square wave for 7 ticks of 1/18.2 s.
        await page.evaluate(() => {
            window.tonesHeard = [];
            const start = OscillatorNode.prototype.start;
            const stop = OscillatorNode.prototype.stop;
            OscillatorNode.prototype.start = function (when) {
                this.startedAt = when;
                return start.call(this, when);
            };
            OscillatorNode.prototype.stop = function (when) {
                window.tonesHeard.push({ type: this.type, hz: this.frequency.value, seconds: when - this.startedAt });
                return stop.call(this, when);
            };
        });
        await type(session, page, 'x');
        const tones = await page.evaluate(() => window.tonesHeard);
        assert.equal(tones.length, 1, 'one tone for a key bound to nothing');
        assert.equal(tones[0].type, 'square');
        assert.equal(tones[0].hz, 60);
        assert.ok(Math.abs(tones[0].seconds - 7 / 18.2) < 1e-6, `tone of ${tones[0].seconds} s`);

        // Keys the browser would act on are the program's.
        await page.evaluate(() => {
            window.preventedSeen = [];
            window.addEventListener('keydown', (e) => window.preventedSeen.push([e.key, e.defaultPrevented]));
        });
        await type(session, page, '<BS><Left><Tab><F1><F2>/\'');
        const seen = await page.evaluate(() => window.preventedSeen);
        assert.deepEqual(seen, preventedKeys.map((key) => [key, true]), 'prevented keys');
        await expectSameScreen(page, replay('x<BS><Left><Tab><F1><F2>/\'').screen, 'browser keys');
        await endRun(page, session);
        await restart(page);

        // Reports, one with "Ñ" in its key; downloaded byte for byte.
        const reportScript = `l${'<Del>'.repeat(8)}AÑO<Enter>gn3<Enter>g`;
        const reports = replay(reportScript);
        await type(session, page, reportScript);
        await expectSameScreen(page, reports.screen, 'two reports');
        assert.deepEqual(await listedFiles(page), ['AÑO.elv']);
        assert.ok(reports.reports.get('AÑO.elv'), 'the native program wrote AÑO.elv');
        assert.deepEqual(await download(page, 'AÑO.elv'), reports.reports.get('AÑO.elv'), 'AÑO.elv');
        await endRun(page, session);
        await restart(page);

        // A save the browser's storage refuses fails like one the disk
        // refuses, and leaves no file behind.
        await page.evaluate(() => {
            window.storedPut = IDBObjectStore.prototype.put;
            IDBObjectStore.prototype.put = () => { throw new DOMException('full', 'QuotaExceededError'); };
        });
        // The reason differs ("no queda sitio en el disco" against the
        // native "hay una carpeta con ese nombre"; its exact pixels are the
        // storage fault's native test): that line is compared by its colours.
        await type(session, page, 'g');
        const refused = replay('g', (folder) => fs.mkdirSync(path.join(folder, 'PRUEBA1.elv'))).screen;
        await expectSameScreen(page, refused, 'save the storage refuses', reportLine);
        const refusedWeb = await canvasPixels(page);
        assert.deepEqual(coloursIn(refusedWeb, reportLine), coloursIn(refused.rgba, reportLine),
                         'the refused save\'s line');
        assert.equal(coloursIn(refusedWeb, reportLine).length, 3, 'face, shadow and text');
        await page.locator('#canvas').screenshot({ path: path.join(artifacts, 'refused-save.png') });
        assert.deepEqual(await listedFiles(page), ['AÑO.elv']);
        await page.evaluate(() => { IDBObjectStore.prototype.put = window.storedPut; });
        const single = replay('g');
        await type(session, page, 'g');
        await expectSameScreen(page, single.screen, 'save after the storage recovered');
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'PRUEBA1.elv']);
        assert.deepEqual(await download(page, 'PRUEBA1.elv'), single.reports.get('PRUEBA1.elv'), 'PRUEBA1.elv');

        // Kept across a reload.
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'PRUEBA1.elv'], 'files after a reload');
        assert.deepEqual(await download(page, 'AÑO.elv'), reports.reports.get('AÑO.elv'), 'AÑO.elv after a reload');
        assert.deepEqual(await download(page, 'PRUEBA1.elv'), single.reports.get('PRUEBA1.elv'),
                         'PRUEBA1.elv after a reload');

        // "Borrar" asks first.
        const removeButton = page.locator('#file-list li', { hasText: 'PRUEBA1.elv' }).locator('button');
        assert.equal(await removeButton.textContent(), 'Borrar');
        page.once('dialog', (dialog) => dialog.dismiss());
        await removeButton.click();
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'PRUEBA1.elv'], 'kept when not confirmed');
        page.once('dialog', (dialog) => dialog.accept());
        await removeButton.click();
        await page.waitForFunction(() => document.querySelectorAll('#file-list a').length === 1);
        assert.deepEqual(await listedFiles(page), ['AÑO.elv']);
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));
        assert.deepEqual(await listedFiles(page), ['AÑO.elv'], 'removed for good');

        // Escape: the last picture stays, dimmed, with "Empezar de nuevo";
        // keys do nothing until then; a new run starts from a fresh record.
        await page.locator('#canvas').focus();
        await type(session, page, 'oFin<Enter>');
        await endRun(page, session);
        await expectSameScreen(page, replay('oFin<Enter><Esc>').screen, 'after Escape');
        assert.equal(await page.locator('#restart').textContent(), 'Empezar de nuevo');
        assert.ok(await page.evaluate(() => document.getElementById('screen').classList.contains('ended')));
        assert.match(await page.evaluate(() => getComputedStyle(document.getElementById('canvas')).filter),
                     /brightness/);
        await page.screenshot({ path: path.join(artifacts, 'ended.png') });
        await page.keyboard.press('g');
        assert.deepEqual(await listedFiles(page), ['AÑO.elv'], 'no save after the end');
        await restart(page);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'canvas', 'focus after a restart');
        const newRunScript = `l${'<Del>'.repeat(8)}NUEVO<Enter>g`;
        const fresh = replay(newRunScript);
        await type(session, page, newRunScript);
        await expectSameScreen(page, fresh.screen, 'new run');
        assert.deepEqual(await download(page, 'NUEVO.elv'), fresh.reports.get('NUEVO.elv'), 'first report of a new run');

        // A second page waits for the first: two copies of the storage would
        // drop each other's files.
        const second = await context.newPage();
        second.on('pageerror', (error) => problems.push(error.message));
        const secondSession = await context.newCDPSession(second);
        await second.goto(url);
        await second.locator('#ended-message', { hasText: 'otra pestaña' }).waitFor({ state: 'visible' });
        assert.equal(await second.locator('#restart').isVisible(), false);
        await second.screenshot({ path: path.join(artifacts, 'second-page.png') });
        await secondSession.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'g', code: 'KeyG', text: 'g' });
        await secondSession.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'g', code: 'KeyG' });
        await type(session, page, 'g');  // the first page saves meanwhile
        const withSecond = await listedFiles(page);
        await page.close();
        await second.locator('#ended').waitFor({ state: 'hidden' });
        await settle(second);
        assert.deepEqual(await listedFiles(second), withSecond, 'the second page after the first closed');
        assert.equal(await second.evaluate(() => document.activeElement.id), 'canvas');
        const [nuevo] = await Promise.all([second.waitForEvent('download'),
                                           second.locator('#file-list a', { hasText: 'NUEVO.elv' }).click()]);
        const twoSaves = replay(`${newRunScript}g`);
        assert.deepEqual(fs.readFileSync(await nuevo.path()), twoSaves.reports.get('NUEVO.elv'),
                         'NUEVO.elv with the first page\'s second save, and nothing typed into the waiting page');
        page = second;
        session = secondSession;

        // As a user sees it.
        await page.screenshot({ path: path.join(artifacts, 'page.png') });

        // Keydown to canvas, one key at a time: field editing, choices, the
        // credits, a calculation; and separately saves, which wait for the
        // storage.
        const keyToFrame = async (script) => {
            await page.evaluate(() => performance.clearMeasures('ascensores-key-to-frame'));
            for (const press of presses(script)) {
                const { text, ...rest } = press;
                await session.send('Input.dispatchKeyEvent', { type: text ? 'keyDown' : 'rawKeyDown', text, ...rest });
                await session.send('Input.dispatchKeyEvent', { type: 'keyUp', ...rest });
                await settle(page);
            }
            return page.evaluate(() => performance.getEntriesByName('ascensores-key-to-frame')
                .map((entry) => entry.duration));
        };
        timings.keyToFrame = await keyToFrame('oMedida de tiempos<Enter>uuuuuuuussvvmmccpphh??<Enter>b120<Enter><F1>x');
        timings.saveToFrame = await keyToFrame('ggg');

        // Idle: nothing runs while the program waits for a key.
        await session.send('Performance.enable');
        const busy = async () => (await session.send('Performance.getMetrics')).metrics
            .find((metric) => metric.name === 'TaskDuration').value;
        const before = await busy();
        await new Promise((resolve) => setTimeout(resolve, 2000));
        timings.idleSeconds = (await busy()) - before;
        assert.ok(timings.idleSeconds < 0.1, `busy for ${timings.idleSeconds} s of 2 s idle`);

        // Offline: the service worker has the site; and it can be installed.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
        const manifest = await session.send('Page.getAppManifest');
        assert.deepEqual(manifest.errors, [], 'manifest errors');
        const installability = await session.send('Page.getInstallabilityErrors');
        // (A test browser's profile is always a private one, where nothing installs.)
        assert.deepEqual(installability.installabilityErrors.filter((e) => e.errorId !== 'in-incognito'), [],
                         'installability');
        await new Promise((resolve) => server.close(resolve));
        server.closeAllConnections?.();
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'NUEVO.elv', 'PRUEBA1.elv'], 'offline');
        await expectSameScreen(page, replay('').screen, 'offline start-up');

        assert.deepEqual(problems, [], 'errors on the page');
    } finally {
        await browser.close();
        server.close();
    }

    const sizes = ['ascensores.js', 'ascensores.wasm'].map(
        (name) => zlib.gzipSync(fs.readFileSync(path.join(siteDir, name)), { level: 9 }).length);
    const gzipped = sizes[0] + sizes[1];
    assert.ok(gzipped <= 200 * 1024, `the program is ${gzipped} bytes gzipped`);
    const spread = (list) => {
        const sorted = list.slice().sort((a, b) => a - b);
        return `median ${sorted[sorted.length >> 1].toFixed(2)} ms, max ${sorted[sorted.length - 1].toFixed(2)} ms`;
    };
    console.log(`web page: ${comparisons} screens equal to the native program's`);
    console.log(`gzipped: ascensores.js ${sizes[0]} B, ascensores.wasm ${sizes[1]} B, together ${(gzipped / 1024).toFixed(1)} KiB`);
    console.log(`first frame after navigation: ${timings.firstFrames.map((t) => t.toFixed(0)).join(', ')} ms`);
    console.log(`keydown to canvas over ${timings.keyToFrame.length} keys: ${spread(timings.keyToFrame)}`);
    console.log(`keydown to canvas over ${timings.saveToFrame.length} saves: ${spread(timings.saveToFrame)}`);
    console.log(`busy while idle: ${(timings.idleSeconds * 1000).toFixed(1)} ms in 2 s`);
    console.log(`F4 on the office (10 runs x 1 h, 15 lifts), key to screen: ${timings.simulation.join(', ')} ms`);
    fs.rmSync(work, { recursive: true, force: true });
}

main().catch((error) => {
    console.error(`FAIL: ${error.stack}`);
    process.exitCode = 1;
});
