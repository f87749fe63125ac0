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
    const storageState = document.getElementById('storage-state');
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
        if (!running || event.isComposing) return;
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
        if (!running) return;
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
        if (!button || !running) return;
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
        if (!running || event.isComposing || !namedKeys.has(event.key)) return;
        pressKey(event, event.timeStamp, event.repeat);
    }

    function onTypingBeforeInput(event) {
        if (!running) return;
        const named = { insertLineBreak: 'Enter', insertParagraph: 'Enter',
                        deleteContentBackward: 'Backspace', deleteContentForward: 'Delete' }[event.inputType];
        if (!named) return;
        event.preventDefault();
        pressKey({ key: named, code: named }, event.timeStamp);
    }

    function flushTyped(timeStamp) {
        const text = typing.value;
        typing.value = '';
        if (!running) return;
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

    // Each report file is one record of the browser's storage (IndexedDB):
    // its name and its whole bytes. A save appends the report the program
    // just wrote to the file's record in one read-write transaction, so the
    // report is in the storage whole or not at all, and two pages that save
    // at once follow one another (the browser runs their transactions one
    // after the other). The program's folder /reports holds every stored
    // file as the storage has it: the page loads them before the first key
    // and writes again the ones another page changed.
    const databaseName = 'ascensores';
    const storeName = 'files';
    let database = null;             // null where the browser keeps no files
    let storedSizes = new Map();     // file name -> size of the stored file the folder holds
    let storageQueue = Promise.resolve();
    let persistenceAsked = false;
    const changes = 'BroadcastChannel' in window ? new BroadcastChannel('ascensores-reports') : null;

    // One storage task at a time, in the order asked: a page's own saves,
    // loads and removals never overlap.
    function serially(task) {
        const done = storageQueue.then(task);
        storageQueue = done.catch(() => {});
        return done;
    }

    function openDatabase() {
        return new Promise((resolve, reject) => {
            const request = indexedDB.open(databaseName, 1);
            request.onupgradeneeded = () => request.result.createObjectStore(storeName, { keyPath: 'name' });
            request.onsuccess = () => {
                const opened = request.result;
                // A later version of the page needs the database: let it.
                opened.onversionchange = () => opened.close();
                resolve(opened);
            };
            request.onerror = () => reject(request.error);
            request.onblocked = () => reject(new DOMException('the storage is held by an older page', 'AbortError'));
        });
    }

    // One transaction on the store; `work(store, fail)` makes its requests,
    // and `fail(error)` aborts it from inside their handlers. Resolves once
    // the transaction is committed, with what the work returned through
    // `result.value`; rejects with the error that aborted it, a full storage
    // included, which the browser reports only as an aborted transaction.
    function transaction(mode, work) {
        return new Promise((resolve, reject) => {
            const result = {};
            let failure = null;
            let tx;
            try {
                tx = database.transaction(storeName, mode, { durability: 'strict' });
            } catch (error) {
                reject(error);
                return;
            }
            const fail = (error) => {
                failure = failure || error;
                try { tx.abort(); } catch (aborted) { /* already ending */ }
            };
            tx.oncomplete = () => resolve(result.value);
            tx.onabort = () => reject(failure || tx.error || new DOMException('aborted', 'AbortError'));
            try {
                work(tx.objectStore(storeName), fail, result);
            } catch (error) {
                fail(error);
            }
        });
    }

    function storedFile(name) {
        return transaction('readonly', (store, fail, result) => {
            const request = store.get(name);
            request.onsuccess = () => { result.value = request.result || null; };
        });
    }

    function allStoredFiles() {
        return transaction('readonly', (store, fail, result) => {
            const request = store.getAll();
            request.onsuccess = () => { result.value = request.result; };
        });
    }

    // The stored file with `bytes` after it; resolves with the whole file.
    function appendToStored(name, bytes) {
        return transaction('readwrite', (store, fail, result) => {
            const request = store.get(name);
            request.onsuccess = () => {
                try {
                    const before = request.result ? request.result.bytes : new Uint8Array(0);
                    const whole = new Uint8Array(before.length + bytes.length);
                    whole.set(before);
                    whole.set(bytes, before.length);
                    store.put({ name, bytes: whole, modified: Date.now() });
                    result.value = whole;
                } catch (error) {
                    fail(error);
                }
            };
        });
    }

    function isReportName(name) {
        return typeof name === 'string' && name.length > 0 && !name.startsWith('.') && !name.includes('/');
    }

    // The folder's copy of a stored file, as the storage has it, with the
    // time it was last stored (F3 lists the newest first).
    function placeInFolder(name, bytes, modified = Date.now()) {
        const full = `${reportsDir}/${name}`;
        if (bytes) {
            fs.writeFile(full, bytes);
            fs.utime(full, modified, modified);
            storedSizes.set(name, bytes.length);
        } else {
            try { fs.unlink(full); } catch (error) { /* not there */ }
            storedSizes.delete(name);
        }
    }

    // The same for a file another page may have changed, while this page's
    // program may have appended a report that its save has yet to store:
    // those bytes stay after the stored ones, for that save to find.
    function refreshInFolder(name, bytes, modified = Date.now()) {
        const full = `${reportsDir}/${name}`;
        let pending = new Uint8Array(0);
        try {
            const here = fs.readFile(full);
            pending = here.slice(storedSizes.get(name) || 0);
        } catch (error) { /* not there */ }
        if (bytes) {
            const whole = new Uint8Array(bytes.length + pending.length);
            whole.set(bytes);
            whole.set(pending, bytes.length);
            fs.writeFile(full, whole);
            if (pending.length === 0) fs.utime(full, modified, modified);
            storedSizes.set(name, bytes.length);
        } else if (pending.length > 0) {
            fs.writeFile(full, pending);
            storedSizes.delete(name);
        } else {
            placeInFolder(name, null);
        }
    }

    // Every stored file into the folder; files another page removed go.
    async function loadAll() {
        if (!database) return;
        const records = await allStoredFiles();
        const names = new Set();
        for (const record of records) {
            if (!isReportName(record.name)) continue;
            names.add(record.name);
            refreshInFolder(record.name, record.bytes, record.modified);
        }
        for (const name of [...storedSizes.keys()]) if (!names.has(name)) refreshInFolder(name, null);
    }

    function announce(name) {
        if (changes) changes.postMessage({ name });
    }

    if (changes) {
        changes.onmessage = (event) => {
            const name = event.data && event.data.name;
            if (!isReportName(name) || !database) return;
            serially(async () => {
                const record = await storedFile(name);
                refreshInFolder(name, record && record.bytes, record && record.modified);
                listFiles();
            }).catch((error) => console.warn(`ascensores: cannot load ${name}: ${error}`));
        };
    }
    // Pages that cannot tell each other load everything when shown again.
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState !== 'visible' || !database) return;
        serially(async () => {
            await loadAll();
            listFiles();
        }).catch((error) => console.warn(`ascensores: cannot load the reports: ${error}`));
    });

    // Pages before this one kept the reports folder whole in a database
    // named after it ("/reports"); its files come over once, the first time.
    function earlierFiles() {
        return new Promise((resolve) => {
            const request = indexedDB.open(reportsDir);
            // No such database: nothing to bring over, and none is made.
            request.onupgradeneeded = () => request.transaction.abort();
            request.onerror = () => resolve([]);
            request.onsuccess = () => {
                const earlier = request.result;
                const found = [];
                try {
                    const tx = earlier.transaction('FILE_DATA', 'readonly');
                    const cursor = tx.objectStore('FILE_DATA').openCursor();
                    cursor.onsuccess = () => {
                        const entry = cursor.result;
                        if (!entry) return;
                        const name = String(entry.key).slice(reportsDir.length + 1);
                        const value = entry.value || {};
                        if (String(entry.key).startsWith(`${reportsDir}/`) && isReportName(name) &&
                            (value.mode & 0o170000) === 0o100000 && value.contents) {
                            found.push({ name, bytes: new Uint8Array(value.contents), modified: new Date(value.timestamp).getTime() || Date.now() });
                        }
                        entry.continue();
                    };
                    tx.oncomplete = () => { earlier.close(); resolve(found); };
                    tx.onabort = () => { earlier.close(); resolve([]); };
                } catch (error) {
                    earlier.close();
                    resolve([]);
                }
            };
        });
    }

    async function bringOverEarlierFiles() {
        const found = await earlierFiles();
        if (found.length === 0) return;
        await transaction('readwrite', (store) => {
            for (const file of found) {
                const request = store.add(file);
                // A file already here is the newer one.
                request.onerror = (event) => { event.preventDefault(); event.stopPropagation(); };
            }
        });
        await new Promise((resolve) => {
            const request = indexedDB.deleteDatabase(reportsDir);
            request.onsuccess = request.onerror = request.onblocked = () => resolve();
        });
    }

    // Makes the folder at once and loads what the storage holds meanwhile:
    // the first picture does not wait for it, the first key does
    // (reportsReady).
    let reportsLoaded = null;

    function openReports(fileSystem) {
        fs = fileSystem;
        // The program finds its installed files beside itself, at /app.
        try { fs.symlink('/app/ascensores', '/proc/self/exe'); } catch (error) { /* already there */ }
        fs.mkdir(reportsDir);
        reportsLoaded = serially(async () => {
            try {
                database = await openDatabase();
                await bringOverEarlierFiles();
                await loadAll();
            } catch (error) {
                database = null;
                console.warn(`ascensores: the browser keeps no files here: ${error}`);
            }
            listFiles();
            showPersistence();
        });
    }

    function reportsReady() {
        return reportsLoaded;
    }

    // The program has appended a report to the file at `path`: its new
    // bytes, after what the storage held, go into the storage in one
    // transaction. Then the folder holds the stored file, other pages'
    // reports included. 0 once stored; 1 when the storage is full, 2 for
    // any other refusal, the folder's file then as the storage has it.
    function saveReport(path) {
        const name = path.slice(path.lastIndexOf('/') + 1);
        return serially(async () => {
            askPersistence();
            const full = `${reportsDir}/${name}`;
            const stored = storedSizes.get(name) || 0;
            try {
                if (!database) throw new DOMException('the browser keeps no files here', 'NotSupportedError');
                const bytes = fs.readFile(full);
                if (bytes.length < stored) throw new DOMException(`${name} is shorter than stored`, 'DataError');
                placeInFolder(name, await appendToStored(name, bytes.slice(stored)));
                announce(name);
                listFiles();
                return 0;
            } catch (error) {
                console.warn(`ascensores: the browser's storage did not keep ${path}: ${error}`);
                try {
                    if (storedSizes.has(name)) fs.truncate(full, stored);
                    else fs.unlink(full);
                } catch (restore) {
                    console.warn(`ascensores: cannot restore ${full}: ${restore}`);
                }
                listFiles();
                return error && error.name === 'QuotaExceededError' ? 1 : 2;
            }
        });
    }

    // A whole file into the storage under `name` (a file brought in from
    // the computer, say), in one transaction; true once stored. A file of
    // that name is replaced, or with `append` has the bytes added at its
    // end, as a save adds a report.
    function storeFile(name, bytes, { append = false } = {}) {
        if (!isReportName(name)) return Promise.resolve(false);
        return serially(async () => {
            try {
                if (!database) return false;
                let whole = new Uint8Array(bytes);
                if (append) {
                    whole = await appendToStored(name, whole);
                } else {
                    await transaction('readwrite', (store) => store.put({ name, bytes: whole, modified: Date.now() }));
                }
                refreshInFolder(name, whole);
                announce(name);
                listFiles();
                return true;
            } catch (error) {
                console.warn(`ascensores: the browser's storage did not keep ${name}: ${error}`);
                return false;
            }
        });
    }

    function storedNames() {
        return [...storedSizes.keys()].sort();
    }

    // Persistent storage is asked for once, at the first save; the page
    // says whether the browser granted it.
    function askPersistence() {
        if (persistenceAsked) return;
        persistenceAsked = true;
        if (!navigator.storage || !navigator.storage.persist) {
            showPersistence();
            return;
        }
        navigator.storage.persist().then(() => showPersistence(), () => showPersistence());
    }

    async function showPersistence() {
        let text;
        if (!database) {
            text = 'Este navegador no guarda aquí los informes.';
        } else if (!navigator.storage || !navigator.storage.persisted) {
            text = 'Este navegador no ofrece aquí almacenamiento persistente: puede borrar los ' +
                   'informes si le falta sitio.';
        } else if (await navigator.storage.persisted().catch(() => false)) {
            text = 'Almacenamiento persistente concedido: el navegador no borrará los informes por falta de sitio.';
        } else if (persistenceAsked) {
            text = 'Almacenamiento persistente no concedido: el navegador puede borrar los informes si le ' +
                   'falta sitio.';
        } else {
            text = '';
        }
        storageState.textContent = text;
        storageState.hidden = text === '';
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
            const choice = storedNames().includes(name) ? await askSameName(name) : 'replace';
            if (!choice) continue;
            if (!await storeFile(name, bytes, { append: choice === 'append' })) {
                window.alert(`El navegador no pudo guardar ${name}.`);
            }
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
        const names = storedNames();
        filesEmpty.hidden = names.length > 0;
        for (const name of names) {
            // What the storage holds, without a report the program has yet to store.
            const bytes = fs.readFile(`${reportsDir}/${name}`).subarray(0, storedSizes.get(name));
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
        const removed = await serially(async () => {
            try {
                await transaction('readwrite', (store) => store.delete(name));
            } catch (error) {
                return false;
            }
            refreshInFolder(name, null);
            announce(name);
            return true;
        });
        if (!removed) window.alert(`No se pudo borrar ${name}.`);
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

    return { show, keyTyped, tone, openReports, reportsReady, saveReport, storeFile, storedNames, dim, runEnded,
             stopped, isWaiting, pointerTargets };
})();
