// The browser version against the native program: serves the built site on
// 127.0.0.1, types key scripts into it in headless Chromium and compares the
// canvas pixel for pixel with the replay tool's PNG for the same keys, and
// each downloaded report byte for byte with the report the replay tool wrote.
// Also: the file list after a reload, "Borrar" with its confirmation, a save
// the browser's storage refuses, two pages saving to one file, a real quota,
// two windows without Web Locks, Escape with its question
// and "Empezar de nuevo", the browser's own question before a tab with unsaved
// work closes, the keys
// whose browser action is prevented, and the page opening offline. Then the
// mouse and touch: clicks and taps on the canvas against the replay tool's
// <Click x,y>, a whole project typed on a phone and a tablet through taps,
// the key bar and the device's keyboard, the page's width on small screens,
// F6 between the program and the report list, and an accessibility check
// (axe-core) of the page.
//
//   node web_page_test.mjs SITE_DIR REPLAY_TOOL [ARTIFACT_DIR]
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

import { createRequire } from 'node:module';

import { chromium } from 'playwright-core';

const axeScript = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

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
const reportLine = { x1: 12, y1: 458, x2: 628, y2: 474 };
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
    return page.$$eval('#file-list a[download]', (links) => links.map((a) => a.textContent));
}

async function download(page, name) {
    const [file] = await Promise.all([page.waitForEvent('download'),
                                      page.locator('#file-list a[download]', { hasText: name }).click()]);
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

// Escape, and Enter when the program asks first because work is unsaved.
async function endRun(page, session, screens = 0) {
    if (screens > 0) await type(session, page, '<Esc>'.repeat(screens));
    await type(session, page, '<Esc>', { wait: false });
    await page.waitForFunction(() => document.getElementById('restart').offsetParent !== null ||
                                     AscPage.isWaiting(), null, { timeout: 10000 });
    if (!(await page.locator('#restart').isVisible())) await type(session, page, '<Enter>', { wait: false });
    await page.locator('#restart').waitFor({ state: 'visible' });
}

// What the page's beforeunload handler says now: true when it asks.
async function asksBeforeUnload(page) {
    return page.evaluate(() => {
        const event = new Event('beforeunload', { cancelable: true });
        window.dispatchEvent(event);
        return event.defaultPrevented;
    });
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

// --- the pointer and touch --------------------------------------------------

// The middle of the text cell (row, col) in screen pixels, and as the replay
// tool's click there.
const cellPixel = (row, col) => ({ x: (col - 1) * 8 + 4, y: (row - 1) * 16 + 8 });
const clickScript = (row, col, kind = 'Click') => {
    const { x, y } = cellPixel(row, col);
    return `<${kind} ${x},${y}>`;
};

// Where the screen pixel of (row, col) is on the page, as the canvas shows it.
async function pagePoint(page, row, col) {
    const box = await page.locator('#canvas').boundingBox();
    const { x, y } = cellPixel(row, col);
    return { x: box.x + (x + 0.5) * box.width / 640, y: box.y + (y + 0.5) * box.height / 480 };
}

async function noSidewaysScroll(page, label) {
    const sizes = await page.evaluate(() => {
        const canvas = document.getElementById('canvas').getBoundingClientRect();
        const keybar = document.getElementById('keybar').getBoundingClientRect();
        return { scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
                 left: canvas.left, right: canvas.right, height: canvas.height, width: canvas.width,
                 keybarRight: keybar.right };
    });
    assert.ok(sizes.scroll <= sizes.client, `${label}: the page is ${sizes.scroll} px wide in ${sizes.client}`);
    assert.ok(sizes.left >= 0 && sizes.right <= sizes.client, `${label}: the canvas at ${sizes.left}..${sizes.right}`);
    assert.ok(Math.abs(sizes.height * 4 - sizes.width * 3) < 4, `${label}: the canvas is not 4:3`);
    assert.ok(sizes.keybarRight <= sizes.client, `${label}: the key bar reaches ${sizes.keybarRight}`);
    return sizes;
}

// The accessibility check: no serious or critical violation.
async function accessible(page, label) {
    await page.addScriptTag({ path: axeScript });
    const found = await page.evaluate(async () => {
        const result = await axe.run(document, { resultTypes: ['violations'] });
        return result.violations.map((v) => ({ id: v.id, impact: v.impact, nodes: v.nodes.map((n) => n.target.join(' ')) }));
    });
    const serious = found.filter((v) => v.impact === 'serious' || v.impact === 'critical');
    assert.deepEqual(serious, [], `${label}: accessibility violations`);
    return found.length;
}

// A whole project on a touch screen of `viewport`: fields and choices by
// taps on the canvas, text through "Teclado" (the device's keyboard, which
// inserts text as a virtual keyboard does), the editing keys and "Grabar"
// from the key bar; the screen and the report against the replay tool's.
async function touchProject(browser, url, viewport, label) {
    const context = await browser.newContext({ viewport, hasTouch: true, isMobile: true,
                                               deviceScaleFactor: 2, acceptDownloads: true });
    const page = await context.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(error.message));
    const session = await context.newCDPSession(page);
    try {
        await page.goto(url);
        await firstFrame(page);
        assert.equal(await page.locator('#keybar').isVisible(), true, `${label}: the key bar on a touch screen`);
        await noSidewaysScroll(page, label);
        // The form and the key bar together on the screen, without scrolling.
        const keybarBottom = await page.evaluate(() => document.getElementById('keybar').getBoundingClientRect().bottom);
        assert.ok(keybarBottom <= viewport.height, `${label}: the key bar ends at ${keybarBottom} px`);
        const tap = async (row, col) => {
            // As a user scrolls back up to the form after the key bar.
            await page.evaluate(() => document.getElementById('canvas').scrollIntoView({ block: 'nearest' }));
            const point = await pagePoint(page, row, col);
            await page.touchscreen.tap(point.x, point.y);
            await settle(page);
        };
        const bar = async (name) => {
            await page.locator('#keybar button', { hasText: new RegExp(`^${name}$`) }).tap();
            await settle(page);
        };
        const typeOnDevice = async (text) => {
            if (await page.evaluate(() => document.activeElement.id !== 'typing')) await bar('Teclado');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', `${label}: Teclado`);
            await session.send('Input.insertText', { text });
            await settle(page);
            assert.equal(await page.evaluate(() => document.getElementById('typing').value), '');
        };
        await tap(3, 3);                 // Obra
        await typeOnDevice('Torre Ñandú');
        await bar('Intro');
        await tap(4, 8);                 // Dirección
        await typeOnDevice('Calle Mayor, 1');
        await bar('←');
        await bar('←');
        await bar('Supr');
        await bar('→');
        await bar('Retroceso');
        await typeOnDevice('º');
        await bar('Intro');
        await tap(10, 16);               // Población
        await typeOnDevice('120');
        await bar('Intro');
        await tap(11, 5);                // Nº paradas
        await typeOnDevice('9');
        await bar('Intro');
        await tap(9, 3);                 // the use, twice
        await tap(9, 20);
        await typeOnDevice('º3');        // the number of lifts, from the form
        await bar('Intro');
        await bar('F1');                 // the help, left by a tap
        await tap(12, 40);
        await tap(12, 70);               // the results panel
        await bar('G');
        const script = 'oTorre Ñandú<Enter>dCalle Mayor, 1<Left><Left><Del><Right><BS>º<Enter>b120<Enter>' +
                       'n9<Enter>uuº3<Enter><F1>x<Enter>g';
        const native = replay(script);
        // (The save notice names each program's own folder.)
        await expectSameScreen(page, native.screen, `${label}: a project typed by touch`, reportLine);
        assert.deepEqual(await listedFiles(page), ['PRUEBA1.elv']);
        assert.deepEqual(await download(page, 'PRUEBA1.elv'), native.reports.get('PRUEBA1.elv'),
                         `${label}: the report typed by touch`);
        await page.screenshot({ path: path.join(artifacts, `touch-${viewport.width}x${viewport.height}.png`),
                                fullPage: true });
        await accessible(page, `${label} with the key bar`);
        // Tapped with the device's keyboard up, the canvas leaves it up.
        await bar('Teclado');
        await tap(3, 3);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'typing', `${label}: keyboard kept`);
        await bar('Esc');
        assert.deepEqual(problems, [], `${label}: errors on the page`);
    } finally {
        await context.close();
    }
}

// Clicks on the desktop page: a field, a choice, the results, the cursor
// moved in an open field, a sheet cell and a double click on it, the hand
// over fields; the same picture as the replay tool's clicks.
async function mouseOnPage(page) {
    const click = async (row, col, count = 1) => {
        const point = await pagePoint(page, row, col);
        await page.mouse.click(point.x, point.y, { clickCount: count });
        await settle(page);
    };
    await click(3, 3);
    await page.keyboard.type('Torre');
    await click(3, 16);
    await page.keyboard.type('Z');
    await page.keyboard.press('Enter');
    await settle(page);
    await click(19, 40);
    await click(12, 70);
    await page.keyboard.press('F2');
    await settle(page);
    await click(10, 38);
    const sheet = replay(`${clickScript(3, 3)}Torre${clickScript(3, 16)}Z<Enter>${clickScript(19, 40)}` +
                         `${clickScript(12, 70)}<F2>${clickScript(10, 38)}`);
    await expectSameScreen(page, sheet.screen, 'clicks on the page and the sheet');
    // Long enough after that click for the next two to be a double click
    // of their own.
    await new Promise((resolve) => setTimeout(resolve, 600));
    const point = await pagePoint(page, 10, 38);
    await page.mouse.dblclick(point.x, point.y);
    await settle(page);
    const adopted = replay(`${clickScript(3, 3)}Torre${clickScript(3, 16)}Z<Enter>${clickScript(19, 40)}` +
                           `${clickScript(12, 70)}<F2>${clickScript(10, 38)}${clickScript(10, 38)}` +
                           `${clickScript(10, 38, 'DoubleClick')}`);
    await expectSameScreen(page, adopted.screen, 'a double click on a sheet cell');
    // The hand over a field and the results, the arrow elsewhere, none
    // while typing.
    const cursorAt = async (row, col) => {
        const at = await pagePoint(page, row, col);
        await page.mouse.move(at.x, at.y);
        return page.evaluate(() => document.getElementById('canvas').style.cursor);
    };
    assert.equal(await cursorAt(3, 3), 'pointer', 'over Obra');
    assert.equal(await cursorAt(12, 70), 'pointer', 'over the results');
    assert.equal(await cursorAt(7, 20), 'default', 'between fields');
    await page.keyboard.press('x');
    await settle(page);
    assert.equal(await page.evaluate(() => document.getElementById('canvas').style.cursor), 'none', 'typing');
}

// F6 from the program to the report list and back; Tab inside the list; the
// outline on the program only when the keyboard brought the focus there.
async function focusRoundTrip(page) {
    const active = () => page.evaluate(() => {
        const element = document.activeElement;
        return { id: element.id, tag: element.tagName, text: element.textContent,
                 outline: document.getElementById('screen').classList.contains('keyboard-focus') };
    });
    await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
    await settle(page);
    assert.deepEqual(await active(), { id: 'canvas', tag: 'CANVAS', text: '', outline: false }, 'clicked');
    await page.keyboard.press('F6');
    const inList = await active();
    assert.equal(inList.tag, 'A', 'F6 goes to the first report');
    await page.keyboard.press('Tab');
    assert.equal((await active()).text, 'Ver', 'Tab goes on in the list');
    await page.keyboard.press('Tab');
    assert.equal((await active()).text, 'Borrar', 'and on');
    await page.keyboard.press('F6');
    assert.deepEqual(await active(), { id: 'canvas', tag: 'CANVAS', text: '', outline: true }, 'F6 back');
    const outline = await page.evaluate(() => getComputedStyle(document.getElementById('screen')).outlineStyle);
    assert.equal(outline, 'solid', 'the outline of a keyboard focus');
    await page.locator('#canvas').click({ position: { x: 5, y: 5 } });
    await settle(page);
    assert.equal((await active()).outline, false, 'no outline after a click');
    // The keys still reach the program after the round trip.
    await type(await page.context().newCDPSession(page), page, 'u');
}

const failedActionScript = `l${'<Del>'.repeat(8)}<Enter>g`;
const preventedKeys = ['Backspace', 'ArrowLeft', 'Tab', 'F1', 'F2', '/', "'"];

// The reports of a report file, cut where each report's first two lines begin.
function reportsIn(bytes) {
    const start = Buffer.from(`${'-'.repeat(76)}\r\n---------------  DIMENSIONADO`, 'latin1');
    const pieces = [];
    let at = bytes.indexOf(start);
    assert.equal(at, bytes.length === 0 ? -1 : 0, 'the file begins with a report');
    while (at !== -1) {
        const next = bytes.indexOf(start, at + 1);
        pieces.push(bytes.subarray(at, next === -1 ? bytes.length : next));
        at = next;
    }
    return pieces;
}

// The browser's storage under pressure, each case on an origin of its own:
//   - a real quota (DevTools lowers the origin's quota): of 30 saves the
//     first are stored, the rest fail within a second as saves the storage
//     refuses, and the page goes on; once there is room again the next save
//     is numbered right after the last stored one, and the file holds the
//     stored reports, whole, once each;
//   - two windows of one profile on a host name (mapped to 127.0.0.1), where
//     plain http has no Web Locks, saving at the same moments, each its own
//     project: the file holds every report of both, whole, once each, in
//     each window's order.
async function storageUnderPressure(timings, problems) {
    const server = await serve(siteDir);
    const port = server.address().port;
    const watch = (page) => {
        page.on('pageerror', (error) => problems.push(error.message));
        page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
    };
    const keyToFrames = (page) => page.evaluate(() => {
        const list = performance.getEntriesByName('ascensores-key-to-frame').map((entry) => entry.duration);
        performance.clearMeasures('ascensores-key-to-frame');
        return list;
    });
    const browser = await chromium.launch({
        executablePath: chromiumPath,
        args: ['--no-sandbox', '--host-resolver-rules=MAP ascensores.test 127.0.0.1'],
    });
    try {
        // --- a real quota -------------------------------------------------
        const quotaContext = await browser.newContext({ acceptDownloads: true });
        const page = await quotaContext.newPage();
        watch(page);
        const refusals = [];
        page.on('console', (message) => {
            if (message.type() === 'warning' && /did not keep/.test(message.text())) refusals.push(message.text());
        });
        const session = await quotaContext.newCDPSession(page);
        const origin = `http://127.0.0.1:${port}`;
        await page.goto(`${origin}/`);
        await firstFrame(page);
        // The offline copy of the site counts too: the quota is set once it
        // is stored and the usage stays put.
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 10000 });
        let usage = -1;
        for (let tries = 0; tries < 50; ++tries) {
            const now = (await session.send('Storage.getUsageAndQuota', { origin })).usage;
            if (now === usage) break;
            usage = now;
            await new Promise((resolve) => setTimeout(resolve, 200));
        }
        await session.send('Storage.overrideQuotaForOrigin', { origin, quotaSize: usage + 40000 });
        const refusedScreen = replay('g', (folder) => fs.mkdirSync(path.join(folder, 'PRUEBA1.elv'))).screen;
        const refusedLine = coloursIn(refusedScreen.rgba, reportLine);
        let stored = 0, refused = 0, slowest = 0;
        for (let save = 0; save < 30; ++save) {
            const before = refusals.length;
            await type(session, page, 'g');
            const frames = await keyToFrames(page);
            assert.equal(frames.length, 1, `save ${save + 1}: one frame`);
            const took = frames[0];
            slowest = Math.max(slowest, took);
            assert.ok(took < 1000, `save ${save + 1} took ${took} ms`);
            if (refusals.length > before) {
                assert.match(refusals[refusals.length - 1], /QuotaExceededError/);
                assert.deepEqual(coloursIn(await canvasPixels(page), reportLine), refusedLine,
                                 `save ${save + 1}: the line of a refused save`);
                ++refused;
            } else {
                assert.equal(refused, 0, `save ${save + 1} stored after a refused one`);
                ++stored;
            }
        }
        assert.ok(stored > 0 && refused > 0, `${stored} saves stored and ${refused} refused`);
        await session.send('Storage.overrideQuotaForOrigin', { origin });
        await type(session, page, 'g');
        assert.equal(refusals.length, refused, 'the save once there was room again');
        const expected = replay('g'.repeat(stored + 1)).reports.get('PRUEBA1.elv');
        assert.deepEqual(await download(page, 'PRUEBA1.elv'), expected, 'the stored reports, whole, once each');
        assert.deepEqual(await listedFiles(page), ['PRUEBA1.elv'], 'nothing hidden in the list');
        // Persistent storage was asked for at the first save; the page says
        // what the browser answered.
        assert.match(await page.locator('#storage-state').textContent(),
                     /^Almacenamiento persistente (no )?concedido/, 'persistence shown');
        await page.reload();
        await firstFrame(page);
        assert.deepEqual(await download(page, 'PRUEBA1.elv'), expected, 'the same after a reload');
        timings.quota = { stored, refused, slowest };
        await quotaContext.close();

        // --- two windows without Web Locks ------------------------------------
        const context = await browser.newContext({ acceptDownloads: true });
        const url = `http://ascensores.test:${port}/`;
        const windows = [];
        for (const name of ['ALFARES', 'BOREALE']) {
            const page = await context.newPage();
            watch(page);
            const session = await context.newCDPSession(page);
            await page.goto(url);
            await firstFrame(page);
            assert.equal(await page.evaluate(() => navigator.locks === undefined), true, 'Web Locks absent');
            await type(session, page, `o${name}<Enter>`);
            await keyToFrames(page);  // the typing's frames are not saves
            windows.push({ name, page, session });
        }
        const saves = 10;
        const saveTimes = [];
        for (let round = 0; round < saves; ++round) {
            // Both keys go out before either page has saved.
            await Promise.all(windows.map(({ session }) => type(session, null, 'g', { wait: false })));
            for (const { page } of windows) {
                await settle(page);
                saveTimes.push(...await keyToFrames(page));
            }
        }
        const own = new Map(windows.map(({ name }) => [name,
            reportsIn(replay(`o${name}<Enter>${'g'.repeat(saves)}`).reports.get('PRUEBA1.elv'))]));
        for (const { page } of windows) {
            let file = await download(page, 'PRUEBA1.elv');
            for (let tries = 0; tries < 50 && reportsIn(file).length < 2 * saves; ++tries) {
                await new Promise((resolve) => setTimeout(resolve, 100));
                file = await download(page, 'PRUEBA1.elv');
            }
            const next = new Map([...own.keys()].map((name) => [name, 0]));
            for (const report of reportsIn(file)) {
                const name = [...own.keys()].find((n) => next.get(n) < saves && own.get(n)[next.get(n)].equals(report));
                assert.ok(name, `a report that is not the next whole report of either window (${report.length} bytes)`);
                next.set(name, next.get(name) + 1);
            }
            assert.deepEqual([...next.values()], [saves, saves], 'every report of both windows, once each');
        }
        timings.twoWindowSaves = saveTimes;
        assert.match(await windows[0].page.locator('#storage-state').textContent(),
                     /no ofrece aquí almacenamiento persistente/, 'no persistence on plain http');
        await context.close();
    } finally {
        await browser.close();
        server.close();
    }
}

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
        // The save notice names the folder in full, the page's /reports
        // against the native program's own, and the verdict joins it when
        // both fit: that line only has to show the notice in white.
        await expectSameScreen(page, reports.screen, 'two reports', reportLine);
        assert.ok(coloursIn(await canvasPixels(page), reportLine).includes('255,255,255'), 'the save notice');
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
        await expectSameScreen(page, single.screen, 'save after the storage recovered', reportLine);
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
        await page.waitForFunction(() => document.querySelectorAll('#file-list a[download]').length === 1);
        assert.deepEqual(await listedFiles(page), ['AÑO.elv']);
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));
        assert.deepEqual(await listedFiles(page), ['AÑO.elv'], 'removed for good');

        // "Traer un informe…" copies a report file from the computer into the
        // storage; F3 lists it with the stored one (the newest first) and
        // opens its last report, as the native program does in a folder of
        // the same files. The folder's name (row 3) is the page's own.
        const otroScript = `l${'<Del>'.repeat(8)}OTRO<Enter>oTorre<Enter>gn7<Enter>g`;
        const otro = replay(otroScript).reports.get('OTRO.elv');
        const otroFile = path.join(work, 'OTRO.elv');
        fs.writeFileSync(otroFile, otro);
        const storedFiles = (folder) => {
            fs.writeFileSync(path.join(folder, 'AÑO.elv'), reports.reports.get('AÑO.elv'));
            fs.utimesSync(path.join(folder, 'AÑO.elv'), 1e9, 1e9);
            fs.writeFileSync(path.join(folder, 'OTRO.elv'), otro);
        };
        const folderRow = { x1: 0, y1: 32, x2: 639, y2: 47 };
        await page.setInputFiles('#upload-input', otroFile);
        await page.waitForFunction(() => document.querySelectorAll('#file-list a[download]').length === 2);
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'OTRO.elv']);
        assert.deepEqual(await download(page, 'OTRO.elv'), otro, 'OTRO.elv as brought in');
        await page.locator('#canvas').focus();
        await type(session, page, '<F3>');
        await expectSameScreen(page, replay('<F3>', storedFiles).screen, 'F3 on the stored files', folderRow);
        await type(session, page, '<Enter><Enter>');
        await expectSameScreen(page, replay('<F3><Enter><Enter>', storedFiles).screen, 'F3 opens a stored report');

        // The same name again: the user chooses.
        const otroLink = page.locator('#file-list a[download]', { hasText: 'OTRO.elv' });
        for (const [button, expected] of [['Añadir al final', Buffer.concat([otro, otro])],
                                          ['Reemplazar', otro], ['Cancelar', otro]]) {
            const before = await otroLink.getAttribute('href');
            await page.setInputFiles('#upload-input', otroFile);
            await page.locator('#same-name').waitFor({ state: 'visible' });
            assert.match(await page.locator('#same-name-text').textContent(), /OTRO\.elv/);
            await page.locator('#same-name button', { hasText: button }).click();
            await page.waitForFunction((href) => {
                const link = [...document.querySelectorAll('#file-list a[download]')]
                    .find((a) => a.textContent === 'OTRO.elv');
                return link && link.getAttribute('href') !== href;
            }, before, { timeout: 10000 });
            assert.deepEqual(await download(page, 'OTRO.elv'), expected, `OTRO.elv after "${button}"`);
        }

        // "Ver": the reports as text decoded from code page 437, one <pre>
        // each, what the replay tool's --print writes; printable to PDF.
        const [viewer] = await Promise.all([
            context.waitForEvent('page'),
            page.locator('#file-list li', { hasText: 'OTRO.elv' }).locator('a.view').click()]);
        await viewer.waitForLoadState();
        const shownReports = await viewer.$$eval('pre.report', (pres) => pres.map((p) => p.textContent));
        const printed = spawnSync(replayTool, ['--print', otroFile], { encoding: 'utf8' });
        assert.equal(printed.status, 0, printed.stderr);
        assert.equal(shownReports.length, 2, 'two reports in the view');
        assert.equal(`${shownReports.join('\n')}\n`, printed.stdout, 'the view is the printed text');
        assert.ok(shownReports[1].includes('Torre') && shownReports[1].includes('Dirección'), 'accents decoded');
        assert.match(await viewer.evaluate(() => getComputedStyle(document.querySelector('pre')).fontFamily),
                     /monospace/);
        await viewer.pdf({ path: path.join(artifacts, 'report-view.pdf') });
        await viewer.close();

        // After a reload the stored report opens again.
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));
        assert.deepEqual(await listedFiles(page), ['AÑO.elv', 'OTRO.elv'], 'brought-in file after a reload');
        await page.locator('#canvas').focus();
        await type(session, page, '<F3><Enter><Enter>');
        await expectSameScreen(page, replay('<F3><Enter><Enter>', storedFiles).screen,
                               'a stored report opened after a reload');
        page.once('dialog', (dialog) => dialog.accept());
        await page.locator('#file-list li', { hasText: 'OTRO.elv' }).locator('button').click();
        await page.waitForFunction(() => document.querySelectorAll('#file-list a[download]').length === 1);
        await page.reload();
        timings.firstFrames.push(await firstFrame(page));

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
        await expectSameScreen(page, fresh.screen, 'new run', reportLine);
        assert.deepEqual(await download(page, 'NUEVO.elv'), fresh.reports.get('NUEVO.elv'), 'first report of a new run');

        // A second page runs beside the first: each save appends its report
        // to the stored file in a transaction of its own, so neither page
        // drops the other's reports, and each page's list and folder follow
        // the other's saves.
        const second = await context.newPage();
        second.on('pageerror', (error) => problems.push(error.message));
        const secondSession = await context.newCDPSession(second);
        await second.goto(url);
        timings.firstFrames.push(await firstFrame(second));
        assert.deepEqual(await listedFiles(second), ['AÑO.elv', 'NUEVO.elv'], 'the second page\'s list');
        await type(session, page, 'g');  // the first page's second save
        const twoSaves = replay(`${newRunScript}g`).reports.get('NUEVO.elv');
        await second.waitForFunction((size) => AscPage.storedNames().includes('NUEVO.elv') &&
            document.querySelector('#file-list a') !== null, twoSaves.length);
        assert.deepEqual(await download(second, 'NUEVO.elv'), twoSaves, 'the first page\'s save seen by the second');
        await type(secondSession, second, newRunScript);  // the second page's first save to the same file
        const both = Buffer.concat([twoSaves, fresh.reports.get('NUEVO.elv')]);
        assert.deepEqual(await download(second, 'NUEVO.elv'), both, 'both pages\' reports in the second');
        await page.waitForFunction(() => true);
        for (let tries = 0; tries < 50 && !(await download(page, 'NUEVO.elv')).equals(both); ++tries) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        assert.deepEqual(await download(page, 'NUEVO.elv'), both, 'both pages\' reports in the first');
        await page.close();
        page = second;
        session = secondSession;
        await endRun(page, session);
        await restart(page);

        // The mouse, the focus and the accessibility of the desktop page.
        await mouseOnPage(page);
        await focusRoundTrip(page);
        timings.accessibility = await accessible(page, 'the page');

        // Touch screens: a phone upright and a tablet on its side.
        await touchProject(browser, url, { width: 390, height: 844 }, 'phone');
        await touchProject(browser, url, { width: 1024, height: 768 }, 'tablet');

        // Small screens: the canvas as wide as the page below 640 px, whole
        // above; never a sideways scroll; the list below the canvas.
        {
            const narrow = await browser.newContext({ viewport: { width: 320, height: 640 }, hasTouch: true,
                                                      isMobile: true, deviceScaleFactor: 3 });
            const small = await narrow.newPage();
            await small.goto(url);
            await firstFrame(small);
            for (const [width, canvasWidth] of [[320, 320], [390, 390], [768, 640]]) {
                await small.setViewportSize({ width, height: 800 });
                await small.waitForFunction((w) => Math.round(document.getElementById('canvas')
                    .getBoundingClientRect().width) === w, canvasWidth, { timeout: 5000 });
                const sizes = await noSidewaysScroll(small, `${width} px`);
                assert.equal(Math.round(sizes.width), canvasWidth, `the canvas at ${width} px`);
                const files = await small.locator('#files').boundingBox();
                assert.ok(files.x >= 0 && files.x + files.width <= width, `the report list at ${width} px`);
                await small.screenshot({ path: path.join(artifacts, `width-${width}.png`), fullPage: true });
            }
            await narrow.close();
        }

        // Escape with work unsaved asks first, as the native program does;
        // another key (Escape too) answers no. The browser asks before the
        // tab goes while work is unsaved, and not once it is in a report.
        await endRun(page, session);
        await restart(page);
        assert.equal(await asksBeforeUnload(page), false, 'nothing to ask about at the start');
        await type(session, page, 'u<Esc>');
        await expectSameScreen(page, replay('u<Esc>').screen, 'question on Escape');
        await type(session, page, '<Esc>');
        await expectSameScreen(page, replay('u<Esc><Esc>').screen, 'question answered no');
        assert.equal(await asksBeforeUnload(page), true, 'unsaved work');
        const dialogType = new Promise((resolve) => page.once('dialog', async (dialog) => {
            resolve(dialog.type());
            await dialog.dismiss();
        }));
        await page.close({ runBeforeUnload: true });
        assert.equal(await dialogType, 'beforeunload', 'the browser asks before closing the tab');
        assert.equal(page.isClosed(), false, 'the tab stays when the user says so');
        await type(session, page, 'g');
        assert.equal(await asksBeforeUnload(page), false, 'the work is in a report');
        await type(session, page, '<Esc>', { wait: false });
        await page.locator('#restart').waitFor({ state: 'visible' });
        await restart(page);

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

        await storageUnderPressure(timings, problems);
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
    console.log(`real quota: ${timings.quota.stored} saves stored, ${timings.quota.refused} refused, ` +
                `the slowest ${timings.quota.slowest.toFixed(1)} ms from the key to the notice`);
    console.log(`two windows without Web Locks, keydown to canvas over ${timings.twoWindowSaves.length} saves: ` +
                `${spread(timings.twoWindowSaves)}`);
    console.log(`accessibility: ${timings.accessibility} minor or moderate findings, none serious`);
    console.log(`F4 on the office (10 runs x 1 h, 15 lifts), key to screen: ${timings.simulation.join(', ')} ms`);
    fs.rmSync(work, { recursive: true, force: true });
}

main().catch((error) => {
    console.error(`FAIL: ${error.stack}`);
    process.exitCode = 1;
});
