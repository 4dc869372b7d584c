// The game's sound in the page: effects from the same wave files through Web Audio, one at a time
// with a short fade on the one cut off, and the rendered music, looped without a gap or played
// once. Browsers allow no sound before the player's first click or key, so nothing sounds before.
"use strict";

class TulieSound {
  constructor() {
    this.context = null;
    this.effects = new Map();   // id -> Promise of an AudioBuffer
    this.music = new Map();     // file name -> Promise of an AudioBuffer, the last few kept
    this.manifest = null;       // music.json: each track's file and loop length
    this.effect = null;         // {source, gain} of the effect sounding
    this.track = null;          // the music's source node
    this.wanted = null;         // {name, loop}: the music asked for before sound was allowed
    this.generation = 0;        // a newer request outdates a track still being decoded
    const unlock = () => this.start();
    for (const event of ["pointerdown", "keydown"])
      document.addEventListener(event, unlock, {capture: true, once: true});
  }

  // The first click or key: the audio context starts, and any music asked for begins.
  start() {
    if (this.context) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    this.context = new Context();
    this.context.resume();
    if (this.wanted) this.playMusic(this.wanted.name, this.wanted.loop);
  }

  load(url) {
    return fetch(url)
        .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(url + ": " + r.status))))
        .then((bytes) => this.context.decodeAudioData(bytes));
  }

  // A sound effect by its file; the one still sounding fades out over 5 ms, as on the desktop.
  playEffect(url) {
    if (!this.context) return;
    if (!this.effects.has(url)) this.effects.set(url, this.load(url).catch(() => null));
    const cut = this.effect;
    this.effect = null;
    if (cut) this.fadeOut(cut);
    const mine = {};
    this.effect = mine;
    this.effects.get(url).then((buffer) => {
      if (!buffer || this.effect !== mine) return;
      mine.source = this.context.createBufferSource();
      mine.gain = this.context.createGain();
      mine.source.buffer = buffer;
      mine.source.connect(mine.gain).connect(this.context.destination);
      mine.source.start();
      document.documentElement.dataset.effect = url;  // the effect started last, for a look
    });
  }

  fadeOut(effect) {
    if (!effect.source) return;
    const now = this.context.currentTime;
    const fade = 0.005;
    // Half a cosine from full to silent: no click where the wave is cut.
    const curve = new Float32Array(32);
    for (let i = 0; i < curve.length; ++i)
      curve[i] = 0.5 + 0.5 * Math.cos((Math.PI * i) / (curve.length - 1));
    effect.gain.gain.setValueCurveAtTime(curve, now, fade);
    effect.source.stop(now + fade);
  }

  // A track by its MIDI file's name ("start.mid"); looped at its exact loop length, or once.
  playMusic(name, loop) {
    this.stopMusic();
    if (!this.context) {
      this.wanted = {name, loop};
      return;
    }
    this.wanted = null;
    const generation = ++this.generation;
    this.trackInfo(name)
        .then((info) => {
          if (!info) return null;
          if (!this.music.has(info.file)) {
            this.music.set(info.file, this.load("music/" + info.file).catch(() => null));
            // A decoded track takes some 30 MB: only the last three are kept.
            while (this.music.size > 3) this.music.delete(this.music.keys().next().value);
          }
          return this.music.get(info.file).then((buffer) => ({info, buffer}));
        })
        .then((found) => {
          if (!found || !found.buffer || generation !== this.generation) return;
          const source = this.context.createBufferSource();
          source.buffer = found.buffer;
          if (loop && found.info.loop > 0) {
            source.loop = true;
            source.loopStart = 0;
            source.loopEnd = Math.min(found.info.loop, found.buffer.duration);
          }
          source.connect(this.context.destination);
          source.start();
          this.track = source;
          // The track sounding, for whoever looks at the page (the browser test does).
          document.documentElement.dataset.music = name;
          source.onended = () => {
            if (this.track === source) delete document.documentElement.dataset.music;
          };
        });
  }

  stopMusic() {
    ++this.generation;
    this.wanted = null;
    if (this.track) {
      try {
        this.track.stop();
      } catch (e) {
        // never started: nothing to stop
      }
      this.track = null;
    }
    delete document.documentElement.dataset.music;
  }

  trackInfo(name) {
    if (!this.manifest)
      this.manifest = fetch("music/music.json").then((r) => (r.ok ? r.json() : {})).catch(() => ({}));
    return this.manifest.then((all) => all[name] || null);
  }
}
