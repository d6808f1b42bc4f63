// The object that carries an area's precompiled test headers; it defines
// nothing.
