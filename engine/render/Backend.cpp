// The SDL and OpenGL backend is linked only into the app.
namespace hb::render {
const char* BackendName() { return "sdl2-opengl3"; }
}  // namespace hb::render
