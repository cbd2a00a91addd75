// The picture on screen: a canvas holding the pixels at 1x, enlarged by CSS
// without smoothing, at a whole zoom of 1 to 8 or the largest whole zoom
// that fits the window (smaller than 1x only when even 1x does not fit).

const MARGIN = 16;

export class PictureView {
  constructor(stage, canvas) {
    this.stage = stage;
    this.canvas = canvas;
    this.zoom = 'fit';
    this.width = 0;
    this.height = 0;
    new ResizeObserver(() => this.layout()).observe(stage);
  }

  // Shows the pixels RGBA (an ArrayBuffer) of a WIDTH x HEIGHT picture.
  show(width, height, rgba) {
    const g = this.canvas.getContext('2d');
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
      // A picture of another size starts from its top left corner.
      this.stage.scrollTo(0, 0);
    }
    g.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    this.width = width;
    this.height = height;
    this.canvas.hidden = false;
    this.layout();
  }

  clear() {
    this.width = 0;
    this.height = 0;
    this.canvas.width = 0;
    this.canvas.height = 0;
    this.canvas.hidden = true;
  }

  setZoom(zoom) {
    this.zoom = zoom;
    this.layout();
  }

  // The scale the picture is drawn at: a whole number, or below 1 when fit
  // cannot show it whole at 1x.
  scale() {
    if (this.zoom !== 'fit')
      return Number(this.zoom);
    const margin = this.stage.clientWidth > 480 ? MARGIN : 4;
    const across = (this.stage.clientWidth - 2 * margin) / this.width;
    const down = (this.stage.clientHeight - 2 * margin) / this.height;
    const fits = Math.min(across, down);
    return fits >= 1 ? Math.floor(fits) : Math.max(fits, 0.01);
  }

  layout() {
    if (!this.width)
      return;
    const scale = this.scale();
    const w = Math.max(1, Math.floor(this.width * scale));
    const h = Math.max(1, Math.floor(this.height * scale));
    // Whole CSS pixels for the place too, so enlarged pixels stay equal.
    const left = Math.max(0, Math.floor((this.stage.clientWidth - w) / 2));
    const top = Math.max(0, Math.floor((this.stage.clientHeight - h) / 2));
    const style = this.canvas.style;
    style.width = w + 'px';
    style.height = h + 'px';
    style.left = left + 'px';
    style.top = top + 'px';
    this.canvas.classList.toggle('smooth', scale < 1);
  }

  // Calls GO(+1) or GO(-1) for a swipe left or right across the picture,
  // unless the picture is wider than the window (then the swipe scrolls).
  acceptSwipes(go) {
    let start = null;
    this.stage.addEventListener('touchstart', (e) => {
      start = e.touches.length === 1 ? { x: e.touches[0].clientX, y: e.touches[0].clientY, at: e.timeStamp } : null;
    }, { passive: true });
    this.stage.addEventListener('touchend', (e) => {
      if (!start || e.changedTouches.length !== 1)
        return;
      const dx = e.changedTouches[0].clientX - start.x;
      const dy = e.changedTouches[0].clientY - start.y;
      const quick = e.timeStamp - start.at < 800;
      start = null;
      if (this.stage.scrollWidth > this.stage.clientWidth + 1)
        return;
      if (quick && Math.abs(dx) > 48 && Math.abs(dx) > 2 * Math.abs(dy))
        go(dx < 0 ? 1 : -1);
    }, { passive: true });
  }
}
