// The browser shell: the six windows as panels on the page, their controls, input, timers and
// message boxes. What the windows do lives in the game (tulie.wasm); this page draws what it is
// told and hands every click, key and tick to it.
"use strict";

// forms::Window, in its order.
const W = {Start: 0, Menu: 1, Play: 2, Splash: 3, Win: 4, Credits: 5};
// ResKind of the catalogue.
const Kind = {Bitmap: 0, Icon: 1, Cursor: 2, Custom: 3, Screen: 4};
const COLUMNS = 11;
const CELLS = 88;
const LEVELS = 80;
// An arrow pointer points from its middle, as any icon used as a pointer does on the desktop.
const ARROW_HOT_SPOT = "16 16";

const TuliePage = (() => {
  let game = null;        // the emscripten module
  let waiting = false;    // a message box is open: the game waits inside a handler
  const backlog = [];     // what came in meanwhile, handed over once it is answered
  const windows = [];     // by forms::Window: {section, client, caption, controls}
  const timers = new Map();
  let front = -1;         // the window raised last: it gets the keys
  let zOrder = 10;
  const desk = document.getElementById("desk");
  const announcer = document.getElementById("announce");
  const sound = new TulieSound();
  let texts = {};

  // ---- calling the game ----------------------------------------------------------------------

  function call(name, ...args) {
    if (!game) return;
    if (waiting) {
      backlog.push([name, args]);
      return;
    }
    const done = game.ccall(name, null, args.map(() => "number"), args, {async: true});
    if (waiting) {
      done.then(() => {
        waiting = false;
        while (backlog.length && !waiting) {
          const [next, nextArgs] = backlog.shift();
          call(next, ...nextArgs);
        }
      });
    }
  }

  let catalogue = [];  // [kind, id, file, twice-size file], from the game's own table

  function resource(kind, id, twice) {
    const entry = catalogue.find(([k, i]) => k === kind && i === id);
    if (!entry) return "";
    const file = twice && entry[3] ? entry[3] : entry[2];
    return file.replace(/^:\/tulie\//, "res/");
  }

  // Both drawings of a picture; the browser takes the twice-size one on a scaled screen.
  function imageSet(kind, id) {
    const one = resource(kind, id, false);
    const two = resource(kind, id, true);
    return `image-set(url("${one}") 1x, url("${two}") 2x)`;
  }

  function screenPicture(name) {
    return `image-set(url("res/screens/${name}.jpg") 1x, url("res/screens/${name}@2x.jpg") 2x)`;
  }

  // ---- building the windows ------------------------------------------------------------------

  function element(tag, className, parent, attributes = {}) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
    if (parent) parent.appendChild(e);
    return e;
  }

  function place(e, x, y, w, h) {
    Object.assign(e.style, {left: x + "px", top: y + "px", width: w + "px", height: h + "px"});
    return e;
  }

  function makeWindow(id, caption, width, height, options = {}) {
    const section = element("section", "window" + (options.result ? " result" : ""), desk, {
      "role": "dialog",
      "aria-label": caption,
      "data-window": String(id),
    });
    section.hidden = true;
    const bar = element("header", "titlebar", section);
    const title = element("span", "caption", bar);
    title.textContent = caption;
    const close = element("button", "close", bar, {"aria-label": "Close", "type": "button"});
    close.textContent = "\u00d7";
    close.addEventListener("click", () => call("tulie_close", id));
    const client = place(element("div", "client", section), 0, 0, width, height);
    client.style.position = "relative";
    if (options.background) client.style.backgroundImage = screenPicture(options.background);
    if (options.colour) client.style.backgroundColor = options.colour;
    // A click on a window behind makes it the active one, before the click itself counts.
    section.addEventListener("pointerdown", () => {
      if (front !== id) call("tulie_activated", id);
    }, {capture: true});
    windows[id] = {section, client, title, controls: [], centred: false};
    return windows[id];
  }

  function pictureButton(parent, x, y, w, h, picture, name, handler) {
    const b = place(element("button", "picture", parent, {"type": "button", "aria-label": name}),
                    x, y, w, h);
    b.style.backgroundImage = screenPicture(picture);
    b.addEventListener("click", handler);
    return b;
  }

  function label(parent, x, y, w, h, className, text) {
    const l = place(element("div", "label " + className, parent), x, y, w, h);
    l.textContent = text;
    return l;
  }

  function buildStart() {
    const start = makeWindow(W.Start, "Tulie", 639, 479, {background: "title"});
    start.client.addEventListener("pointerdown", () => call("tulie_timer", W.Start));
  }

  function buildMenu() {
    const menu = makeWindow(W.Menu, "Tulie", 710, 512, {background: "menu", colour: "#8080ff"});
    const level = (i) => {
      const b = place(element("button", "sky", menu.client, {"type": "button"}),
                      8 + 88 * Math.floor(i / 10), 80 + 32 * (i % 10), 81, 25);
      b.disabled = true;
      b.textContent = "Level " + (i + 1);
      b.addEventListener("click", () => call("tulie_menu_level", i));
      menu.controls[i] = b;
    };
    const sky = (x, text, handler) => {
      const b = place(element("button", "sky", menu.client, {"type": "button"}), x, 416, 113, 25);
      b.textContent = text;
      b.addEventListener("click", handler);
    };
    // Keyboard order: levels 1 to 50, "Exit", "Credits", then levels 51 to 80.
    for (let i = 0; i < 50; ++i) level(i);
    sky(592, "Exit", () => call("tulie_menu_exit"));
    sky(472, "Credits", () => call("tulie_menu_credits"));
    for (let i = 50; i < LEVELS; ++i) level(i);
    label(menu.client, 8, 408, 457, 65, "instruction", texts.instruction);
    const link = place(element("button", "address", menu.client, {"type": "button"}),
                       112, 472, 241, 25);
    link.textContent = texts.address;
    link.style.cursor = handCursor();
    link.addEventListener("click", () => call("tulie_menu_address"));
  }

  function buildPlay() {
    const play = makeWindow(W.Play, "Tulie", 704, 565, {colour: "#ffffff"});
    const board = place(element("div", "board", play.client, {"aria-hidden": "true"}), 0, 0, 704, 512);
    for (let i = 0; i < CELLS; ++i) {
      const cell = place(element("div", "cell", board), (i % COLUMNS) * 64, Math.floor(i / COLUMNS) * 64, 64, 64);
      cell.dataset.index = String(i);
      cell.addEventListener("mousemove", () => call("tulie_play_hover", i));
      cell.addEventListener("click", () => call("tulie_play_cell_click", i));
      play.controls[i] = cell;
    }
    const banner = place(element("div", "banner", play.client, {"aria-hidden": "true"}), 0, 512, 533, 53);
    banner.style.backgroundImage = screenPicture("banner");
    // The play screen's buttons never take the focus: the arrow keys stay with the board.
    for (const [y, picture, name, handler] of [
           [512, "start-over", "Start Over", "tulie_play_restart"],
           [536, "main-menu", "Main Menu", "tulie_play_menu"]]) {
      const b = pictureButton(play.client, 528, y, 176, 25, picture, name, () => call(handler));
      b.tabIndex = -1;
      b.addEventListener("mousedown", (e) => e.preventDefault());
    }
  }

  function buildResults() {
    const win = makeWindow(W.Win, "You Win!", 461, 306, {background: "clouds", colour: "#ffc0ff", result: true});
    const winner = place(element("img", "winner", win.client, {
      "alt": "Yippie! You're the 1ST Winner!!!",
      "src": "res/screens/winner.jpg",
      "srcset": "res/screens/winner.jpg 1x, res/screens/winner@2x.jpg 2x",
    }), 16, 16, 432, 227);
    winner.hidden = true;
    // Keyboard order: the next level, start over, menu.
    win.controls[0] = pictureButton(win.client, 16, 8, 432, 227, "next-level",
                                    "Hooray! Click Here for the Next Level", () => call("tulie_win_next"));
    win.controls[1] = winner;
    pictureButton(win.client, 8, 256, 204, 33, "start-over", "Start Over", () => call("tulie_win_restart"));
    pictureButton(win.client, 240, 256, 209, 33, "main-menu", "Main Menu", () => call("tulie_win_menu"));

    const splash = makeWindow(W.Splash, "Splash!", 461, 308, {background: "clouds", colour: "#ffc0ff", result: true});
    pictureButton(splash.client, 16, 16, 432, 217, "splash", "Splash!!! Click Here to Try Again",
                  () => call("tulie_splash_again"));
    pictureButton(splash.client, 16, 256, 204, 33, "start-over", "Start Over", () => call("tulie_splash_restart"));
    pictureButton(splash.client, 240, 256, 209, 33, "main-menu", "Main Menu", () => call("tulie_splash_menu"));
  }

  function buildCredits() {
    const credits = makeWindow(W.Credits, "Credits", 422, 304, {background: "clouds", colour: "#8080ff"});
    const team = texts.companyName;
    label(credits.client, 136, 16, 145, 25, "heading", "Tulie!");
    credits.controls[0] = label(credits.client, 0, 56, 425, 17, "line", "");
    const lines = [
      [-8, 80, "Game Design: " + team], [0, 96, "Coding: " + team],
      [-8, 112, "Music Score: " + team], [-8, 128, "Sound Effects: " + team],
      [-8, 144, "Graphics: " + team + " and its contributors"],
      [-8, 160, "Level Design: " + team + " and its contributors"],
      [-8, 200, texts.legalCopyright]];
    for (const [x, y, text] of lines) label(credits.client, x, y, 425, 17, "line", text);
    pictureButton(credits.client, 104, 256, 209, 33, "main-menu", "Main Menu", () => call("tulie_credits_menu"));
  }

  // The tiles as classes: a cell shows a picture by its id, in both sizes.
  function tileStyles() {
    const rules = catalogue.filter(([kind]) => kind === Kind.Bitmap).map(([kind, id]) =>
        `.cell[data-picture="${id}"] { background-image: ${imageSet(kind, id)}; }`);
    element("style", "", document.head).textContent = rules.join("\n");
  }

  function handCursor() {
    return `url("${resource(Kind.Cursor, 1, false)}"), pointer`;
  }

  // The twice-size drawing on a scaled screen; the hot spot is in layout pixels either way.
  function arrowCursor(id) {
    return resource(Kind.Icon, id, false) ? `${imageSet(Kind.Icon, id)} ${ARROW_HOT_SPOT}, auto` : "";
  }

  // ---- keys ----------------------------------------------------------------------------------

  const ARROWS = {ArrowUp: 0, ArrowDown: 1, ArrowLeft: 2, ArrowRight: 3};

  function onKey(event) {
    if (waiting || front < 0 || document.querySelector(".modal")) return;
    if (front === W.Start) {
      event.preventDefault();
      call("tulie_timer", W.Start);
    } else if (front === W.Play && event.key in ARROWS) {
      // Shift, Ctrl and Alt do not matter; a held key repeats the request.
      event.preventDefault();
      call("tulie_play_key", ARROWS[event.key]);
    } else if (front === W.Credits && event.key === "Escape" && !event.repeat) {
      event.preventDefault();
      call("tulie_credits_menu");
    }
  }

  // ---- what the game asks of the page ------------------------------------------------------

  function focusFirst(id) {
    const w = windows[id];
    if (document.querySelector(".modal")) return;  // the box keeps it; given back when answered
    if (id === W.Menu) {
      const enabled = w.controls.filter((b) => !b.disabled);
      if (enabled.length) enabled[enabled.length - 1].focus();
      return;
    }
    if (id === W.Play || id === W.Start) {
      w.section.focus();
      return;
    }
    const shown = [...w.client.querySelectorAll("button")].filter((b) => !b.hidden);
    // After the last level there is no next-level picture: the way on is the menu, the last one.
    const way = id === W.Win && w.controls[0].hidden ? shown[shown.length - 1] : shown[0];
    if (way) way.focus();
  }

  const page = {
    show(id) {
      windows[id].section.hidden = false;
    },
    hide(id) {
      windows[id].section.hidden = true;
      if (front === id) front = -1;
    },
    raise(id) {
      const w = windows[id];
      w.section.style.zIndex = String(++zOrder);
      front = id;
      for (const other of windows) other.section.classList.toggle("active", other === w);
      // The form sets its controls up as it activates; the focus follows once it is done.
      queueMicrotask(() => focusFirst(id));
    },
    centre(id) {
      const s = windows[id].section;
      const wasHidden = s.hidden;
      s.hidden = false;  // measured with its frame, as the desktop centres from the outer size
      const top = Math.max(0, Math.floor((window.innerHeight - s.offsetHeight) / 2));
      const left = Math.max(0, Math.floor((window.innerWidth - s.offsetWidth) / 2));
      s.hidden = wasHidden;
      s.style.top = top + "px";
      s.style.left = left + "px";
    },
    setCaption(id, caption) {
      windows[id].title.textContent = caption;
      windows[id].section.setAttribute("aria-label", caption);
    },
    setPicture(id, control, pictureId) {
      const c = windows[id].controls[control];
      if (!c) return;
      if (pictureId) c.dataset.picture = String(pictureId);
      else delete c.dataset.picture;
    },
    setPointer(id, control, pointerId) {
      const c = windows[id].controls[control];
      if (c) c.style.cursor = pointerId ? arrowCursor(pointerId) : "";
    },
    setVisible(id, control, visible) {
      const c = windows[id].controls[control];
      if (c) c.hidden = !visible;
    },
    setEnabled(id, control, enabled) {
      const c = windows[id].controls[control];
      if (c) c.disabled = !enabled;
    },
    setText(id, control, text) {
      const c = windows[id].controls[control];
      if (c) c.textContent = text;
    },
    describe(id, words) {
      windows[id].section.setAttribute("aria-description", words);
      // Spoken at once, the same words again too: a blocked move is heard as well.
      announcer.textContent = announcer.textContent === words ? words + "\u00a0" : words;
    },
    startTimer(id, ms) {
      page.stopTimer(id);
      timers.set(id, setTimeout(() => {
        timers.delete(id);
        call("tulie_timer", id);
      }, ms));
    },
    stopTimer(id) {
      if (timers.has(id)) clearTimeout(timers.get(id));
      timers.delete(id);
    },
    ask(text, icon, buttons, defaultAnswer) {
      waiting = true;
      return messageBox(text, icon, buttons, defaultAnswer);
    },
    openWebAddress(address) {
      window.open(address, "_blank", "noopener");
    },
    playMusic(file, loop) {
      sound.playMusic(file.replace(/^.*\//, ""), loop);
    },
    stopMusic() {
      sound.stopMusic();
    },
    playEffect(id) {
      const file = resource(Kind.Custom, id, false);
      if (file) sound.playEffect(file);
    },
    storageGet(key) {
      try {
        return window.localStorage.getItem(key);
      } catch (e) {
        return null;
      }
    },
    storageSet(key, value) {
      try {
        window.localStorage.setItem(key, value);
        return true;
      } catch (e) {
        return false;
      }
    },
    storageUsable() {
      try {
        return !!window.localStorage;
      } catch (e) {
        return false;
      }
    },
    ended() {
      const note = element("p", "ended", desk, {"role": "status"});
      note.textContent = "Tulie has ended. Reload the page to play again.";
    },
  };

  // MessageIcon, MessageButtons and MessageAnswer in their forms' order.
  const ICONS = ["\u2139\ufe0f", "\u26a0\ufe0f", "\u2753", "\u26d4"];
  const ANSWER = {Ok: 0, Yes: 1, No: 2};

  function messageBox(text, icon, buttons, defaultAnswer) {
    return new Promise((resolve) => {
      const backdrop = element("div", "modal", document.body);
      const box = element("section", "window message", backdrop, {
        "role": "alertdialog", "aria-label": "Tulie", "aria-modal": "true", "aria-describedby": "message-text",
      });
      const bar = element("header", "titlebar", box);
      element("span", "caption", bar).textContent = "Tulie";
      const body = element("div", "message-body", box);
      element("span", "message-icon", body, {"aria-hidden": "true"}).textContent = ICONS[icon] || "";
      const p = element("p", "message-text", body, {"id": "message-text"});
      p.textContent = text;
      const row = element("div", "message-buttons", box);
      const choices = buttons === 1 ? [["Yes", ANSWER.Yes], ["No", ANSWER.No]] : [["OK", ANSWER.Ok]];
      let focus = null;
      const answer = (value) => {
        backdrop.remove();
        if (front >= 0) focusFirst(front);
        resolve(value);
      };
      for (const [caption, value] of choices) {
        const b = element("button", "", row, {"type": "button"});
        b.textContent = caption;
        b.addEventListener("click", () => answer(value));
        if (value === defaultAnswer || !focus) focus = b;
      }
      backdrop.addEventListener("keydown", (e) => {
        if (e.key === "Escape") answer(buttons === 1 ? ANSWER.No : ANSWER.Ok);
        e.stopPropagation();
      });
      focus.focus();
    });
  }

  // Every picture fetched while the title shows, so no screen opens with a picture missing.
  function preloadPictures() {
    const twice = window.devicePixelRatio > 1;
    for (const [kind, id] of catalogue) {
      if (kind === Kind.Bitmap || kind === Kind.Screen) new Image().src = resource(kind, id, twice);
    }
  }

  async function boot() {
    game = await createTulie();
    texts = JSON.parse(game.ccall("tulie_texts", "string", [], []));
    catalogue = JSON.parse(game.ccall("tulie_catalogue", "string", [], []));
    tileStyles();
    buildStart();
    buildMenu();
    buildPlay();
    buildResults();
    buildCredits();
    for (const w of windows) w.section.tabIndex = -1;
    document.addEventListener("keydown", onKey);
    call("tulie_start");
    preloadPictures();
    document.documentElement.dataset.ready = "true";
  }

  page.boot = boot;
  return page;
})();

TuliePage.boot();
