// The page around the program (ascensores.js): it shows the screen the
// program draws on the canvas, hands it the keys and the presses of the
// pointer (at their screen pixel: what they mean is the program's to say),
// offers a bar of keys and the device's keyboard on touch screens, sounds its
// tone, keeps the report files in the browser's storage and lists them for
// download, and offers a new run when one ends. The program calls AscPage;
// nothing here knows the form.
'use strict';

var Module = {
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // The program stopped where it cannot go on: a new page starts it again.
    onAbort: () => AscPage.stopped(),
};

const AscPage = (() => {
    const width = 640;
    const height = 480;
    const reportsDir = '/reports';

    const canvas = document.getElementById('canvas');
    const blown = document.getElementById('blown');
    const screenBox = document.getElementById('screen');
    const endedBox = document.getElementById('ended');
    const endedMessage = document.getElementById('ended-message');
    const restartButton = document.getElementById('restart');
    const fileList = document.getElementById('file-list');
    const filesEmpty = document.getElementById('files-empty');
    const filesSection = document.getElementById('files');
    const keybar = document.getElementById('keybar');
    const keybarToggle = document.getElementById('keybar-toggle');
    const keyboardButton = document.getElementById('keyboard-button');
    const typing = document.getElementById('typing');
    const hintsLine = document.getElementById('hints');

    const context = canvas.getContext('2d', { alpha: false });
    const picture = context.createImageData(width, height);
    const picturePixels = new Uint32Array(picture.data.buffer);
    const blownContext = blown.getContext('2d', { alpha: false });
    let smooth = false;         // full screen shows the blown-up copy, smoothed
    let stoppedForGood = false;

    let fs = null;              // Emscripten's file system, once the storage is open
    let running = false;        // a run is on and takes keys
    let wakeProgram = null;     // resolves the program's wait for a key
    let restartRun = null;      // resolves the wait for "Empezar de nuevo"
    let keyTime = null;         // when the key the next frame answers was pressed
    let firstFrameShown = false;
    let audio = null;
    let toneEnd = 0;
    let syncedSizes = new Map();  // report name -> size the storage holds
    let syncQueue = Promise.resolve();
    let fileUrls = [];

    // --- the screen ----------------------------------------------------------

    // In a window, the largest whole factor (in device pixels) at which the
    // screen fits with the hints and the key bar (when shown) under it; in a
    // page narrower than the screen, the page's width, smoothed; on the full
    // screen, the desktop program's rule, from the
    // program itself: the whole factor while it fills most of the screen,
    // otherwise the whole factor's picture smoothed to the largest 4:3 size.
    function fit() {
        const ratio = window.devicePixelRatio || 1;
        const areaWidth = Math.floor(window.innerWidth * ratio);
        const areaHeight = Math.floor(window.innerHeight * ratio);
        let shown;
        let shrunk = false;
        if (document.fullscreenElement === screenBox && Module._ascensoresFit) {
            shown = fullScreenFit(areaWidth, areaHeight);
        } else if (document.documentElement.clientWidth < width) {
            // Narrower than the picture: as wide as the page, smoothed.
            const cssWidth = document.documentElement.clientWidth;
            shown = { factor: 1, width: cssWidth * ratio, height: cssWidth * ratio * height / width, whole: true };
            shrunk = true;
        } else {
            const below = hintsLine.offsetHeight + (keybar.hidden ? 0 : keybar.offsetHeight) + 16;
            const room = areaHeight - Math.ceil(below * ratio);
            const factor = Math.max(1, Math.floor(Math.min(areaWidth / width, room / height)));
            shown = { factor, width: width * factor, height: height * factor, whole: true };
        }
        smooth = !shown.whole;
        screenBox.classList.toggle('smooth', smooth);
        screenBox.classList.toggle('shrunk', shrunk);
        for (const element of [canvas, blown]) {
            element.style.width = `${shown.width / ratio}px`;
            element.style.height = `${shown.height / ratio}px`;
        }
        if (smooth) {
            blown.width = width * shown.factor;
            blown.height = height * shown.factor;
            drawBlown();
        }
    }

    function fullScreenFit(areaWidth, areaHeight) {
        const out = Module._malloc(6 * 4);
        try {
            Module._ascensoresFit(areaWidth, areaHeight, out);
            const [factor, , , fitWidth, fitHeight, whole] = Module.HEAP32.subarray(out >> 2, (out >> 2) + 6);
            return { factor, width: fitWidth, height: fitHeight, whole: whole !== 0 };
        } finally {
            Module._free(out);
        }
    }

    // Blown up by the whole factor without smoothing; the page smooths it
    // from there to the size shown.
    function drawBlown() {
        blownContext.imageSmoothingEnabled = false;
        blownContext.drawImage(canvas, 0, 0, blown.width, blown.height);
    }

    function show(pixels, colours) {
        for (let i = 0; i < pixels.length; ++i) picturePixels[i] = colours[pixels[i] & 15];
        context.putImageData(picture, 0, 0);
        if (smooth) drawBlown();
        if (!firstFrameShown) {
            firstFrameShown = true;
            running = true;
            performance.mark('ascensores-first-frame');
        }
        if (keyTime !== null) {
            performance.measure('ascensores-key-to-frame', { start: keyTime, end: performance.now() });
            keyTime = null;
        }
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (screenBox.requestFullscreen) {
            screenBox.requestFullscreen().catch(() => {});
        }
    }

    // --- keys ----------------------------------------------------------------

    // `event` is a keydown, or any object with its key, code and modifiers.
    function passKey(event) {
        const key = allocateText(event.key);
        const code = allocateText(event.code || '');
        const modifiers = (event.altKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.metaKey ? 4 : 0);
        try {
            return Module._ascensoresKeyDown(key, code, modifiers);
        } finally {
            Module._free(key);
            Module._free(code);
        }
    }

    function allocateText(text) {
        const size = Module.lengthBytesUTF8(text) + 1;
        const address = Module._malloc(size);
        Module.stringToUTF8(text, address, size);
        return address;
    }

    function onKeyDown(event) {
        lastInput = 'keyboard';
        if (event.key === 'F6' && !event.altKey && !event.ctrlKey && !event.metaKey) {
            moveFocus(event);
            return;
        }
        if (!running || waitingForOtherPage || event.isComposing) return;
        if (event.target !== canvas && event.target !== document.body) return;
        hidePointer();
        pressKey(event, event.timeStamp, event.repeat);
    }

    // Hands one key to the program; gives false when the key is the
    // browser's own, whose default then stays.
    function pressKey(event, timeStamp, repeated = false) {
        startAudio();
        const kind = passKey(event);
        if (kind === 0) return false;  // the browser's own key
        if (event.preventDefault) event.preventDefault();
        if (kind === 2) {
            if (!repeated) toggleFullscreen();
            return true;
        }
        if (keyTime === null) keyTime = timeStamp;
        wake();
        return true;
    }

    function wake() {
        if (wakeProgram) {
            const wake = wakeProgram;
            wakeProgram = null;
            wake();
        }
    }

    function keyTyped() {
        return new Promise((resolve) => { wakeProgram = resolve; });
    }

    // --- the pointer ---------------------------------------------------------

    let targets = new Uint8Array(80 * 30);  // 1 where a press does something
    let lastPress = { time: -Infinity, x: -100, y: -100 };
    let lastInput = 'none';                 // what the user last used: keyboard or pointer

    // The screen's pixel under a point of the page, or null off the picture.
    function screenSpot(clientX, clientY) {
        const box = canvas.getBoundingClientRect();
        if (box.width <= 0 || box.height <= 0) return null;
        const x = Math.floor((clientX - box.left) * width / box.width);
        const y = Math.floor((clientY - box.top) * height / box.height);
        if (x < 0 || y < 0 || x >= width || y >= height) return null;
        return { x, y };
    }

    // A press on the picture goes to the program at its pixel; a second
    // press soon after, close to the first, is the second of a double one.
    function onPointerDown(event) {
        lastInput = 'pointer';
        if (event.button !== 0) return;
        // The device's keyboard stays up while fields are tapped.
        if (document.activeElement === typing) event.preventDefault();
        else canvas.focus({ preventScroll: true });
        if (!running || waitingForOtherPage) return;
        const spot = screenSpot(event.clientX, event.clientY);
        if (!spot) return;
        const near = Math.abs(spot.x - lastPress.x) <= 6 && Math.abs(spot.y - lastPress.y) <= 6;
        const clicks = near && event.timeStamp - lastPress.time < 500 ? 2 : 1;
        lastPress = clicks === 2 ? { time: -Infinity, x: -100, y: -100 }
                                 : { time: event.timeStamp, x: spot.x, y: spot.y };
        startAudio();
        Module._ascensoresPointer(spot.x, spot.y, clicks);
        if (keyTime === null) keyTime = event.timeStamp;
        wake();
    }

    // The hand over what a press acts on; no pointer at all while typing.
    function onPointerMove(event) {
        const spot = screenSpot(event.clientX, event.clientY);
        const onTarget = spot && targets[Math.floor(spot.y / 16) * 80 + Math.floor(spot.x / 8)] === 1;
        canvas.style.cursor = onTarget ? 'pointer' : 'default';
    }

    function hidePointer() {
        canvas.style.cursor = 'none';
    }

    function pointerTargets(cells) {
        targets = cells;
    }

    // --- the key bar and the device's keyboard ------------------------------

    const touchScreen = navigator.maxTouchPoints > 0 || window.matchMedia('(pointer: coarse)').matches;

    function showKeybar(shown) {
        keybar.hidden = !shown;
        keybarToggle.setAttribute('aria-pressed', String(shown));
        if (!shown && document.activeElement === typing) typing.blur();
        fit();
    }

    // A key of the bar is the keyboard's key of the same name; the bar never
    // takes the focus, so an open field and the device's keyboard stay.
    function onKeybarPress(event) {
        const button = event.target.closest('button');
        if (!button || !running || waitingForOtherPage) return;
        if (button === keyboardButton) {
            if (document.activeElement === typing) typing.blur();
            else typing.focus({ preventScroll: true });
            return;
        }
        pressKey({ key: button.dataset.key, code: button.dataset.code || button.dataset.key },
                 event.timeStamp);
    }

    // The keys that type nothing come from the field's keydown; what the
    // device's keyboard types (letters, Ñ, accents, º) from its input, one
    // character a key. The field itself always stays empty.
    const namedKeys = new Set(['Enter', 'Escape', 'Backspace', 'Delete', 'ArrowLeft', 'ArrowRight',
                               'ArrowUp', 'ArrowDown', 'Home', 'End', 'Tab', 'F1', 'F2', 'F3', 'F4']);

    function onTypingKeyDown(event) {
        lastInput = 'keyboard';
        if (!running || waitingForOtherPage || event.isComposing || !namedKeys.has(event.key)) return;
        pressKey(event, event.timeStamp, event.repeat);
    }

    function onTypingBeforeInput(event) {
        if (!running || waitingForOtherPage) return;
        const named = { insertLineBreak: 'Enter', insertParagraph: 'Enter',
                        deleteContentBackward: 'Backspace', deleteContentForward: 'Delete' }[event.inputType];
        if (!named) return;
        event.preventDefault();
        pressKey({ key: named, code: named }, event.timeStamp);
    }

    function flushTyped(timeStamp) {
        const text = typing.value;
        typing.value = '';
        if (!running || waitingForOtherPage) return;
        for (const ch of text) pressKey({ key: ch, code: '' }, timeStamp);
    }

    function onTypingInput(event) {
        if (!event.isComposing) flushTyped(event.timeStamp);
    }

    function onTypingFocus(focused) {
        keyboardButton.setAttribute('aria-pressed', String(focused));
    }

    // --- the focus -----------------------------------------------------------

    // F6, the browsers' key for the parts of a page: from the program to the
    // report list (its first link, or the list itself when empty) and back.
    function moveFocus(event) {
        event.preventDefault();
        if (document.activeElement === canvas || document.activeElement === document.body ||
            document.activeElement === typing) {
            const first = filesSection.querySelector('a, button');
            (first || filesSection).focus();
        } else {
            canvas.focus();
        }
    }

    function onCanvasFocus(focused) {
        screenBox.classList.toggle('keyboard-focus', focused && lastInput === 'keyboard');
    }

    // --- the tone ------------------------------------------------------------

    // Browsers let sound start only after the user did something.
    function startAudio() {
        if (audio) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        audio = new Context();
        if (audio.state === 'suspended') audio.resume().catch(() => {});
    }

    // A square wave; tones asked for in quick succession (a held key) queue
    // at most one behind the one sounding.
    function tone(hz, seconds) {
        if (!audio || seconds <= 0) return;
        const now = audio.currentTime;
        if (toneEnd - now >= seconds) return;
        const start = Math.max(now, toneEnd);
        const oscillator = audio.createOscillator();
        const gain = audio.createGain();
        oscillator.type = 'square';
        oscillator.frequency.value = hz;
        gain.gain.value = 0.15;
        oscillator.connect(gain).connect(audio.destination);
        oscillator.start(start);
        oscillator.stop(start + seconds);
        toneEnd = start + seconds;
    }

    // --- the report files ----------------------------------------------------

    // One storage sync at a time, in the order asked.
    function sync(populate) {
        const done = syncQueue.then(() => new Promise((resolve, reject) => {
            fs.syncfs(populate, (error) => (error ? reject(error) : resolve()));
        }));
        syncQueue = done.catch(() => {});
        return done;
    }

    function reportNames() {
        return fs.readdir(reportsDir)
            .filter((name) => name !== '.' && name !== '..' &&
                              fs.isFile(fs.stat(`${reportsDir}/${name}`).mode))
            .sort();
    }

    function noteSynced() {
        syncedSizes = new Map(reportNames().map(
            (name) => [name, fs.stat(`${reportsDir}/${name}`).size]));
    }

    function fullPath(path) {
        return path.startsWith('/') ? path : `${reportsDir}/${path}`;
    }

    // A file the storage did not take goes back to what the storage holds.
    function rollBack(path) {
        const full = fullPath(path);
        const name = full.slice(full.lastIndexOf('/') + 1);
        try {
            if (syncedSizes.has(name)) fs.truncate(full, syncedSizes.get(name));
            else fs.unlink(full);
        } catch (error) {
            console.warn(`ascensores: cannot restore ${full}: ${error}`);
        }
    }

    // Mounts the storage at once and loads what it holds meanwhile: the
    // first picture does not wait for it, the first key does (reportsReady).
    let reportsLoaded = null;

    function openReports(fileSystem, idbfs) {
        fs = fileSystem;
        // The program finds its installed files beside itself, at /app.
        try { fs.symlink('/app/ascensores', '/proc/self/exe'); } catch (error) { /* already there */ }
        fs.mkdir(reportsDir);
        reportsLoaded = (async () => {
            await onlyPage();
            try {
                fs.mount(idbfs, {}, reportsDir);
                await sync(true);
            } catch (error) {
                console.warn(`ascensores: the browser keeps no files here: ${error}`);
            }
            noteSynced();
            listFiles();
        })();
    }

    // One page at a time keeps the reports: two pages, each with its own
    // copy, would each write back theirs and drop the other's files. A
    // second page waits, saying so, until the first one is closed.
    let waitingForOtherPage = false;

    function onlyPage() {
        if (!navigator.locks) return Promise.resolve();
        const holdForever = () => new Promise(() => {});
        return new Promise((granted) => {
            navigator.locks.request('ascensores-reports', { ifAvailable: true }, (lock) => {
                if (lock) {
                    granted();
                    return holdForever();
                }
                waitingForOtherPage = true;
                screenBox.classList.add('ended');
                endedMessage.textContent = 'El programa ya está abierto en otra pestaña o ventana; ' +
                                           'esta seguirá cuando aquella se cierre.';
                restartButton.hidden = true;
                endedBox.hidden = false;
                navigator.locks.request('ascensores-reports', () => {
                    waitingForOtherPage = false;
                    endedBox.hidden = true;
                    restartButton.hidden = false;
                    screenBox.classList.remove('ended');
                    canvas.focus();
                    granted();
                    return holdForever();
                });
                return undefined;
            });
        });
    }

    function reportsReady() {
        return reportsLoaded;
    }

    async function syncReports(path) {
        try {
            await sync(false);
            noteSynced();
            listFiles();
            return 0;
        } catch (error) {
            console.warn(`ascensores: the browser's storage did not keep ${path}: ${error}`);
            rollBack(path);
            listFiles();
            return error && error.name === 'QuotaExceededError' ? 1 : 2;
        }
    }

    // --- reading a report file, and bringing one in -----------------------

    // The upper half of code page 437, the reports' character set (the
    // lower half is ASCII; a report's only control characters are CR LF).
    const cp437High =
        'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐' +
        '└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

    function cp437Text(bytes) {
        let text = '';
        for (const byte of bytes) text += byte < 0x80 ? String.fromCharCode(byte) : cp437High[byte - 0x80];
        return text;
    }

    const htmlEscapes = { '&': '&amp;', '<': '&lt;', '>': '&gt;' };
    const escapeHtml = (text) => text.replace(/[&<>]/g, (c) => htmlEscapes[c]);

    // The file's reports as a page of their own, in a monospace font, one
    // report a printed page, so that the browser's print makes a clean PDF.
    function readablePage(name, bytes) {
        const lines = cp437Text(bytes).split(/\r?\n/);
        if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
        // A report starts on the line above its title.
        const starts = [0];
        for (let i = 1; i + 1 < lines.length; ++i) {
            if (lines[i + 1].includes('DIMENSIONADO DE LA INSTALACION DE ASCENSORES')) starts.push(i);
        }
        starts.push(lines.length);
        const reports = [];
        for (let k = 0; k + 1 < starts.length; ++k) {
            if (starts[k + 1] > starts[k]) reports.push(lines.slice(starts[k], starts[k + 1]).join('\n'));
        }
        const title = escapeHtml(name);
        return '<!doctype html>\n<html lang="es"><head><meta charset="utf-8">' +
            `<title>${title}</title><style>` +
            'body{margin:1.5rem;background:#fff;color:#000}' +
            'h1{font:bold 1.1rem sans-serif;margin:0 0 1rem}' +
            'pre{font-family:"DejaVu Sans Mono","Liberation Mono",monospace;font-size:10pt;' +
            'line-height:1.25;white-space:pre;margin:0 0 2rem}' +
            '@page{size:A4;margin:12mm}' +
            '@media print{body{margin:0}h1{display:none}pre{font-size:9pt;margin:0;' +
            'break-after:page}pre:last-of-type{break-after:auto}}' +
            `</style></head><body><h1>${title}</h1>` +
            reports.map((text) => `<pre class="report">${escapeHtml(text)}</pre>`).join('') +
            '</body></html>\n';
    }

    const uploadInput = document.getElementById('upload-input');
    const sameNameDialog = document.getElementById('same-name');

    // What to do with a file whose name the storage holds already:
    // 'replace', 'append' or '' (cancel).
    function askSameName(name) {
        document.getElementById('same-name-text').textContent =
            `Ya hay un archivo ${name}. ¿Qué hago con el que trae?`;
        return new Promise((resolve) => {
            sameNameDialog.addEventListener('close', () => resolve(sameNameDialog.returnValue),
                                            { once: true });
            sameNameDialog.returnValue = '';
            sameNameDialog.showModal();
        });
    }

    // Copies .elv files chosen on the computer into the storage, so that F3
    // lists them; a name already there is replaced, added to or left, as the
    // user says.
    async function bringReports(files) {
        for (const file of files) {
            const name = file.name;
            if (!/^[^/]+\.elv$/.test(name)) {
                window.alert(`${name} no es un archivo de informes (.elv).`);
                continue;
            }
            const bytes = new Uint8Array(await file.arrayBuffer());
            const full = `${reportsDir}/${name}`;
            const exists = reportNames().includes(name);
            const choice = exists ? await askSameName(name) : 'replace';
            if (!choice) continue;
            const before = exists ? fs.readFile(full) : null;
            if (choice === 'append') {
                const joined = new Uint8Array(before.length + bytes.length);
                joined.set(before);
                joined.set(bytes, before.length);
                fs.writeFile(full, joined);
            } else {
                fs.writeFile(full, bytes);
            }
            try {
                await sync(false);
            } catch (error) {
                if (before) fs.writeFile(full, before);
                else fs.unlink(full);
                window.alert(`El navegador no pudo guardar ${name}.`);
            }
            noteSynced();
        }
        listFiles();
        if (running) canvas.focus();
    }

    document.getElementById('upload').addEventListener('click', () => uploadInput.click());
    uploadInput.addEventListener('change', () => {
        const files = [...uploadInput.files];
        uploadInput.value = '';
        reportsReady().then(() => bringReports(files));
    });

    function listFiles() {
        for (const url of fileUrls) URL.revokeObjectURL(url);
        fileUrls = [];
        fileList.replaceChildren();
        const names = reportNames();
        filesEmpty.hidden = names.length > 0;
        for (const name of names) {
            const bytes = fs.readFile(`${reportsDir}/${name}`);
            const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
            fileUrls.push(url);
            const link = document.createElement('a');
            link.href = url;
            link.download = name;
            link.textContent = name;
            // The download starts; the keys go on to the program.
            link.addEventListener('click', () => { if (running) setTimeout(() => canvas.focus()); });
            const view = document.createElement('a');
            const page = URL.createObjectURL(new Blob([readablePage(name, bytes)], { type: 'text/html' }));
            fileUrls.push(page);
            view.href = page;
            view.target = '_blank';
            view.rel = 'noopener';
            view.className = 'view';
            view.textContent = 'Ver';
            view.setAttribute('aria-label', `Ver ${name}`);
            const remove = document.createElement('button');
            remove.type = 'button';
            remove.textContent = 'Borrar';
            remove.setAttribute('aria-label', `Borrar ${name}`);
            remove.addEventListener('click', () => removeReport(name));
            const item = document.createElement('li');
            item.append(link, view, remove);
            fileList.append(item);
        }
    }

    async function removeReport(name) {
        if (!window.confirm(`¿Borrar el informe ${name}?`)) return;
        const full = `${reportsDir}/${name}`;
        const bytes = fs.readFile(full);
        fs.unlink(full);
        try {
            await sync(false);
        } catch (error) {
            fs.writeFile(full, bytes);
            window.alert(`No se pudo borrar ${name}.`);
        }
        noteSynced();
        listFiles();
        if (running) canvas.focus();
    }

    // --- the end of a run ----------------------------------------------------

    function dim() {
        running = false;
        screenBox.classList.add('ended');
    }

    function runEnded(fault) {
        dim();
        endedMessage.textContent = fault || 'Fin del programa.';
        endedBox.hidden = false;
        restartButton.focus();
        return new Promise((resolve) => { restartRun = resolve; });
    }

    // The program stopped on a fault it cannot recover from (its code, not
    // the user's data): the last picture stays, and the button loads it anew.
    function stopped() {
        if (stoppedForGood) return;
        stoppedForGood = true;
        dim();
        endedMessage.textContent = 'Se ha producido un error. Intente el proceso verificando los datos.';
        endedBox.hidden = false;
        restartButton.focus();
    }

    restartButton.addEventListener('click', () => {
        if (stoppedForGood) {
            window.location.reload();
            return;
        }
        if (!restartRun) return;
        endedBox.hidden = true;
        screenBox.classList.remove('ended');
        running = true;
        canvas.focus();
        const restart = restartRun;
        restartRun = null;
        restart();
    });

    // --- the page ------------------------------------------------------------

    window.addEventListener('keydown', onKeyDown);
    window.addEventListener('resize', fit);
    // A trap in the program's code surfaces as a WebAssembly.RuntimeError.
    window.addEventListener('error', (event) => {
        if (event.error instanceof WebAssembly.RuntimeError) stopped();
    });
    window.addEventListener('unhandledrejection', (event) => {
        if (event.reason instanceof WebAssembly.RuntimeError) stopped();
    });
    document.addEventListener('fullscreenchange', fit);
    canvas.addEventListener('pointerdown', onPointerDown);
    canvas.addEventListener('pointermove', onPointerMove);
    canvas.addEventListener('focus', () => onCanvasFocus(true));
    canvas.addEventListener('blur', () => onCanvasFocus(false));
    keybar.addEventListener('click', onKeybarPress);
    // Pressed by mouse or finger, the bar's keys leave the focus where it was.
    keybar.addEventListener('pointerdown', (event) => event.preventDefault());
    keybar.addEventListener('mousedown', (event) => event.preventDefault());
    keybarToggle.addEventListener('click', () => showKeybar(keybar.hidden));
    typing.addEventListener('keydown', onTypingKeyDown);
    typing.addEventListener('beforeinput', onTypingBeforeInput);
    typing.addEventListener('input', onTypingInput);
    typing.addEventListener('compositionend', (event) => flushTyped(event.timeStamp));
    typing.addEventListener('focus', () => onTypingFocus(true));
    typing.addEventListener('blur', () => onTypingFocus(false));
    // A click or a tap takes the keyboard's outline away.
    window.addEventListener('pointerdown', () => {
        lastInput = 'pointer';
        screenBox.classList.remove('keyboard-focus');
    }, true);
    showKeybar(touchScreen);
    fit();
    canvas.focus();

    // Offline once loaded.
    if ('serviceWorker' in navigator) {
        window.addEventListener('load', () => {
            navigator.serviceWorker.register('sw.js').catch(
                (error) => console.warn(`ascensores: no offline copy: ${error}`));
        });
    }

    // Whether the program has taken every key and waits for the next one.
    function isWaiting() {
        return wakeProgram !== null;
    }

    return { show, keyTyped, tone, openReports, reportsReady, syncReports, dim, runEnded, stopped, isWaiting,
             pointerTargets };
})();
