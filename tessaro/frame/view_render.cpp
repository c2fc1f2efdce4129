// The view's paint path: one frame in the order sky box, ground, model,
// overlays; the display modes; the high-quality frame of eight jittered passes
// summed in a floating-point buffer; the texts through the bitmap font lists.
#include "tessaro/frame/viewer_view.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/gl/accumulator.h"
#include "tessaro/app/frame_context.h"
#include "tessaro/scene/gl/opengl_scene.h"
#include "tessaro/scene/scene_env.h"
#include "tessaro/scene/texture_table.h"
#include "tessaro/scene/viewer_doc.h"

namespace tessaro {

namespace {

// Draws the view with OpenGL's fixed pipeline. InitGLState sets lighting, blending and material,
// and InitContextResources loads textures and font lists, putting the window's texture names aside
// while an off-screen target is current. OnDraw renders either one frame or, while highQuality is
// set, eight passes through a jittered projection, each added at 1/8 weight into an accumulator.
// Each pass goes through RenderScene, which draws the sky box, the ground and the model centred
// over the origin, and adds the text overlays only to the plain frame. Texts go through GLPrintf,
// whose bytes select the display lists of the small or large font.
const float kLightModelAmbient[4] = {0.25f, 0.25f, 0.25f, 1};
const float kLight0Ambient[4] = {0.2f, 0.2f, 0.2f, 1};
const float kLight0Diffuse[4] = {0.7f, 0.7f, 0.7f, 1};
const float kLight0Specular[4] = {0.2f, 0.2f, 0.2f, 1};
// A w of 0 makes light 0 directional, with the same direction for every vertex.
const float kLight0Position[4] = {60, 60, 69.5f, 0};
const float kMaterialAmbient[4] = {1, 1, 1, 1};
const float kMaterialDiffuse[4] = {0.7f, 0.7f, 0.7f, 1};
const float kMaterialSpecular[4] = {1, 1, 1, 1};
const float kMaterialEmission[4] = {0, 0, 0, 1};
const float kMaterialShininess = 70;

// Sub-pixel offsets, one for each pass of RenderAntialiased; eight passes at weight 0.125 add up
// to the full image.
const float kJitter[8][2] = {{0.266377f, -0.218171f}, {-0.170919f, -0.429368f}, {0.047356f, -0.387135f},
                             {-0.430063f, 0.363413f}, {-0.221638f, -0.313768f}, {0.124758f, -0.197109f},
                             {-0.400021f, 0.482195f}, {0.247882f, 0.152010f}};

struct HelpLine {
    // Pixels down from the window's top edge, used as clientHeight - offset.
    int32_t offset;
    const char* french;  // cp1252
    const char* english;
};

const HelpLine kHelp[] = {
    {20, "Aide du Tessaro TALV", "Help of Tessaro TALV"},
    {60, "bouton gauche de la souris + mouvement pour tourner la vue",
     "Left click + Movement = Turn the View"},
    {80, "bouton droit de la souris + mouvement pour zoomer", "Right click + Movement = Zoom"},
    {100, "bouton milieu + mouvement pour elever/abaisser le point de vue",
     "Middle click + Up/Down Movement = Up/Down the point of view"},
    {120, "bouton milieu + touche CTRL + mouvement pour translater la vue dans XY",
     "Middle click + press CTRL  + Movement = translate in XY"},
    {140, "utilisez la touche SHIFT si votre souris ne possede pas 3 boutons",
     "Use SHIFT button if you don't have middle button on you mouse"},
    {160,
     "touche 'F' pour passer en mode plein \xE9"
     "cran",
     "Key 'F' for fullscreen"},
    {180, "touche ECHAP pour reinitialiser le point de vue", "Press ECHAP to reset"},
    {240, "TOUCHE F2 pour fermer l'aide", "PRESS F2 to close the help"},
};

}  // namespace

void CViewerView::InitGLState()
{
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClearDepth(1.0);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // A shadeModel of 1 means flat shading; any other value gives smooth shading.
    glShadeModel(shadeModel == 1 ? GL_FLAT : GL_SMOOTH);

    glEnable(GL_BLEND);
    glEnable(GL_ALPHA_TEST);
    // Fragments with alpha 0 are dropped, so fully transparent texels write no depth and hide
    // nothing behind them.
    glAlphaFunc(GL_GREATER, 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);

    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, kMaterialDiffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, kMaterialAmbient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kMaterialSpecular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, kMaterialEmission);
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, kMaterialShininess);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kLightModelAmbient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLight0Diffuse);
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLight0Ambient);
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLight0Specular);
    glLightfv(GL_LIGHT0, GL_POSITION, kLight0Position);
    // Back faces are lit as well, since culling can be switched off.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_FALSE);
    // With colour material on, glColor drives the ambient and diffuse material (OpenGL's default
    // tracking), so the materials set above count mainly for specular, emission and shininess.
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);

    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // Texture rows of any width upload without padding to 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glEnable(GL_TEXTURE_2D);
}

void CViewerView::InitContextResources()
{
    // Texture names belong to a context. A new off-screen context starts with
    // the window's names put aside (deleting them there would delete that
    // context's own textures of the same numbers) and loads its own; back in
    // the window's context, the window's names come back as they were.
    const bool offscreen = Target() != glView_;
    if (offscreen) {
        // The names are saved only on the first off-screen init; a later one would otherwise store
        // the off-screen names over the window's.
        if (!windowTextures_) {
            windowTextures_ = std::make_unique<SavedTextureNames>();
            std::copy(std::begin(gTextureTable.names), std::end(gTextureTable.names), windowTextures_->names);
            std::copy(std::begin(gTextureTable.sky), std::end(gTextureTable.sky), windowTextures_->sky);
        }
        std::fill(std::begin(gTextureTable.names), std::end(gTextureTable.names), 0);
        std::fill(std::begin(gTextureTable.sky), std::end(gTextureTable.sky), 0);
        context_.InitGLResources();
    } else if (windowTextures_) {
        std::copy(std::begin(windowTextures_->names), std::end(windowTextures_->names), gTextureTable.names);
        std::copy(std::begin(windowTextures_->sky), std::end(windowTextures_->sky), gTextureTable.sky);
        windowTextures_.reset();
        // Only the font lists are rebuilt here; the textures come back through the restored names.
        context_.CreateFontLists();
    } else {
        // A window context seen for the first time loads its textures and fonts normally.
        context_.InitGLResources();
    }
}

void CViewerView::OnDraw()
{
    // The timed span includes the glFinish at the end of both render paths, so frameTime is the
    // whole frame in seconds, not just the command submission.
    const auto start = std::chrono::steady_clock::now();
    if (highQuality)
        RenderAntialiased();
    else
        RenderFrame(true);
    const auto end = std::chrono::steady_clock::now();
    frameTime = std::chrono::duration<double>(end - start).count();
    frameRate.FrameDrawn(start, end);
}

std::string CViewerView::FramesPerSecondText() const
{
    // Capped at 4e9 so the rounded value fits a 32-bit unsigned; 59.6 frames per second prints as
    // " 60 FPS".
    const unsigned fps = static_cast<unsigned>(
        std::lround(std::min(frameRate.PerSecond(std::chrono::steady_clock::now()), 4e9)));
    char text[32];
    std::snprintf(text, sizeof text, "%3u FPS", fps);
    return text;
}

void CViewerView::RenderFrame(bool withOverlays)
{
    // With no target, the viewport already set is kept.
    if (plat::GLTarget* target = Target()) glViewport(0, 0, target->Width(), target->Height());
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    RenderScene(withOverlays);
    // Clears one pending GL error flag; its value is not used.
    glGetError();
    // Blocks until GL has finished, so OnDraw's timing includes the drawing itself.
    glFinish();
}

void CViewerView::RenderAntialiased()
{
    plat::GLTarget* target = Target();
    if (target) glViewport(0, 0, target->Width(), target->Height());
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    GLint viewport[4] = {0, 0, 0, 0};
    // Read back from GL so that the size is known even when there is no target to ask.
    glGetIntegerv(GL_VIEWPORT, viewport);
    plat::GLAccumulator accumulator;
    // Framebuffer 0, the default one, is used when there is no target.
    accumulator.Clear(viewport[2], viewport[3], target ? target->Framebuffer() : 0);
    // A zero-height viewport falls back to aspect 1 instead of dividing by zero.
    const double frameAspect = viewport[3] > 0 ? static_cast<double>(viewport[2]) / viewport[3] : 1.0;
    for (const auto& offset : kJitter) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // Each pass shifts the projection by a fraction of a pixel, with the near plane at 0.1 and
        // the far plane at 10000.
        SetJitteredPerspective(fieldOfView, frameAspect, 0.1, 10000, offset[0], offset[1], 0, 0, 1,
                               viewport[2], viewport[3]);
        // Text is left out of the jittered passes; DrawOverlays is also skipped while highQuality
        // is set.
        RenderScene(false);
        // Eight passes at 0.125 each sum to a weight of 1, and Return(1.0f) writes that sum back
        // unscaled.
        accumulator.Accumulate(0.125f);
    }
    accumulator.Return(1.0f);
    glFinish();
    accumulator.Release();
}

void CViewerView::RenderScene(bool withOverlays)
{
    ++scenePasses;
    camera.Apply();
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z, camera.target.x, camera.target.y, camera.target.z, 0,
              1, 0);
    const bool loaded = ModelLoaded();
    CScene* scene = loaded ? &document->Scene() : nullptr;

    // Half-size of the sky box and the ground: 100 with no model, else ten times the larger of the
    // box's height and width plus 1, cut to an integer; a height of 4.3 and a width of 7.8 give
    // (int)8.8·10 = 80.
    float size = 100;
    if (scene) {
        const float larger = scene->box.height > scene->box.width ? scene->box.height : scene->box.width;
        // The clamp keeps the value within [0, 1e9] before it is converted to an integer.
        size = static_cast<float>(static_cast<int64_t>(std::clamp(larger + 1.0f, 0.0f, 1e9f)) * 10);
    }
    // The sky box is drawn only in textured mode.
    if (sky && displayMode == kDisplayTextured) DrawSkyBox(size);

    if (scene) {
        glPushMatrix();
        // The ground sits 0.1 below the world origin; the push and pop keep that offset to the
        // ground alone.
        glTranslatef(0, -0.1f, 0);
        if (ground) DrawGround(size);
        glPopMatrix();
        // Centres the model over the origin in x and z and leaves its height as it is; OnViewpoint
        // shifts markers by the same amount.
        glTranslatef(-scene->box.centre.x, 0, -scene->box.centre.z);
    } else if (ground) {
        DrawGround(size);
    }

    SetGlSwitch(GL_DEPTH_TEST, depthTest != 0);
    SetGlSwitch(GL_LIGHTING, lighting != 0);
    SetGlSwitch(GL_CULL_FACE, culling != 0);

    // Set in gSceneEnv for this frame: 3 for the three untextured modes, 4 in the default branch.
    gSceneEnv.texturingFlag = 3;
    switch (displayMode) {
        case kDisplayPoints:
            glDisable(GL_LIGHTING);
            glColor3f(1, 1, 1);
            glDisable(GL_TEXTURE_2D);
            glPolygonMode(GL_FRONT_AND_BACK, GL_POINT);
            break;
        case kDisplayWireFrame:
            glDisable(GL_LIGHTING);
            glLineWidth(1);
            glColor4f(1, 1, 1, 0.5f);
            glDisable(GL_TEXTURE_2D);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            break;
        case kDisplayFilled:
            glDisable(GL_TEXTURE_2D);
            glEnable(GL_COLOR_MATERIAL);
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            break;
        // Textured mode, and any mode value not listed, draw lit and textured.
        default:
            gSceneEnv.texturingFlag = 4;
            glEnable(GL_LIGHTING);
            glEnable(GL_COLOR_MATERIAL);
            glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
            glEnable(GL_TEXTURE_2D);
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            break;
    }

    if (scene) {
        preparedModel_.Draw(*scene, displayMode, sceneGl_);
        // The argument is true for the display modes numbered above wire frame.
        sceneGl_.BeginFrame(displayMode > kDisplayWireFrame);
        if (gSceneEnv.boundingBoxFlag) scene->DrawBoundingBoxes(sceneGl_);
        if (edges) scene->DrawEdges(sceneGl_);
        if (normals) scene->DrawNormals(sceneGl_);
        sceneGl_.EndFrame();
    }

    // Skipped in high quality; RenderAntialiased also passes false.
    if (withOverlays && !highQuality) DrawOverlays();
}

void CViewerView::DrawSkyBox(float s)
{
    struct Corner {
        float x, y, z, u, v;
    };
    // Left, front, right, back, up, down: the six sky pictures in that order.
    const Corner faces[6][4] = {
        {{-s, -s, s, 0, 0}, {-s, -s, -s, 1, 0}, {-s, s, -s, 1, 1}, {-s, s, s, 0, 1}},
        {{-s, -s, -s, 0, 0}, {s, -s, -s, 1, 0}, {s, s, -s, 1, 1}, {-s, s, -s, 0, 1}},
        {{s, -s, -s, 0, 0}, {s, -s, s, 1, 0}, {s, s, s, 1, 1}, {s, s, -s, 0, 1}},
        {{s, -s, s, 0, 0}, {-s, -s, s, 1, 0}, {-s, s, s, 1, 1}, {s, s, s, 0, 1}},
        {{-s, s, -s, 0, 0}, {s, s, -s, 1, 0}, {s, s, s, 1, 1}, {-s, s, s, 0, 1}},
        {{s, -s, -s, 1, 0}, {-s, -s, -s, 1, 1}, {-s, -s, s, 0, 1}, {s, -s, s, 0, 0}},
    };
    // All attributes are saved, so the blend and alpha-test switches changed for each face are
    // undone at the end.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glColor4f(1, 1, 1, 1);
    for (int face = 0; face < 6; ++face) {
        // A negative texture name binds texture 0.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(std::max(0, gTextureTable.sky[face])));
        // A picture without alpha is opaque in white: blending could change
        // nothing, so the face is drawn without it (much cheaper per pixel).
        if (!BoundTextureHasAlpha()) {
            glDisable(GL_BLEND);
            glDisable(GL_ALPHA_TEST);
        }
        glBegin(GL_QUADS);
        for (const Corner& c : faces[face]) {
            glTexCoord2f(c.u, c.v);
            glVertex3f(c.x, c.y, c.z);
        }
        glEnd();
    }
    glPopAttrib();
}

void CViewerView::DrawGround(float c)
{
    const float h = gSceneEnv.groundHeight;
    glDisable(GL_LIGHTING);
    glColor3f(0.8f, 0.8f, 0.8f);
    // A grid replaces the floor outside textured mode, and also in a slide show that asks for it.
    const bool grid = displayMode != kDisplayTextured || (context_.DiaporamaMode && context_.SlideShowGround);
    if (grid) {
        glDisable(GL_TEXTURE_2D);
        glLineWidth(0.7f);
        // Lines that lie wholly beyond the far plane draw nothing: they are left
        // out. The eye in the ground's frame (drawn 0.1 below the world).
        const double ex = camera.eye.x, ey = camera.eye.y + 0.1, ez = camera.eye.z;
        // fieldOfView is in degrees; this is the tangent of half of it.
        const double tanHalf = std::tan(fieldOfView * 3.14159265 / 360.0);
        // Distance from the eye to a corner of the far plane, the farthest point the view can
        // show; a 90 degree field, aspect 1 and far plane 100 give 100·√3 ≈ 173.2.
        const double reach = farPlane * std::sqrt(1 + tanHalf * tanHalf * (1 + aspect * aspect));
        const double rise = (h - ey) * (h - ey);
        auto beyond = [&](double across) { return across * across + rise > reach * reach; };
        const int64_t count = static_cast<int64_t>(c);
        glBegin(GL_LINES);
        // Lines run at every whole number from -count to count on both axes; k = 0 visits the zero
        // line twice.
        for (int64_t k = 0; k <= count; ++k) {
            const float i = static_cast<float>(k);
            for (float line : {i, -i}) {
                if (!beyond(line - ex)) {
                    glVertex3f(line, h, c);
                    glVertex3f(line, h, -c);
                }
                if (!beyond(line - ez)) {
                    glVertex3f(c, h, line);
                    glVertex3f(-c, h, line);
                }
            }
        }
        glEnd();
        return;
    }
    const ViewerSettings& settings = context_.preferences.settings;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The floor's colour is opaque: blending and the alpha test matter only
    // where the floor picture has alpha. Without them the renderer writes the
    // large quad's pixels without reading the frame back (same pixels).
    if (settings.floorTextured) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(std::max(0, gTextureTable.names[0])));
        const bool blended = BoundTextureHasAlpha();
        SetGlSwitch(GL_ALPHA_TEST, blended);
        SetGlSwitch(GL_BLEND, blended);
    } else {
        // The low byte is red, the next green and the next blue: 0x00FF8040 gives red 0x40, green
        // 0x80 and blue 0xFF.
        const uint32_t colour = static_cast<uint32_t>(settings.floorColour);
        glColor4f((colour & 0xFF) / 255.0f, ((colour >> 8) & 0xFF) / 255.0f, ((colour >> 16) & 0xFF) / 255.0f,
                  1);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
    }
    glBegin(GL_QUADS);
    // Texture coordinates run to 16, so the floor picture repeats 16 times along each side if the
    // texture's wrap mode repeats.
    glTexCoord2f(0, 0);
    glVertex3f(-c, h, c);
    glTexCoord2f(16, 0);
    glVertex3f(c, h, c);
    glTexCoord2f(16, 16);
    glVertex3f(c, h, -c);
    glTexCoord2f(0, 16);
    glVertex3f(-c, h, -c);
    glEnd();
    // Texturing, alpha test and blending are left off for what follows.
    if (settings.floorTextured) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
    }
}

const char* CViewerView::HelpPrompt() const
{
    // Language 1 is French; any other value gives English.
    return context_.preferences.settings.language == 1 ? "TOUCHE F2 pour aide" : "PRESS F2 for Help";
}

void CViewerView::DrawOverlays()
{
    const bool french = context_.preferences.settings.language == 1;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // A pixel projection with the origin at the bottom left, pushed so that the 3D projection
    // comes back afterwards.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, clientWidth, 0, clientHeight);
    glMatrixMode(GL_MODELVIEW);
    if (helpShown) {
        for (const HelpLine& line : kHelp)
            GLPrintf(1, 0, clientHeight - line.offset, "%s", french ? line.french : line.english);
    } else {
        GLPrintf(1, 0, clientHeight - 20, "%s", HelpPrompt());
    }
    const bool loaded = ModelLoaded();
    // Statistics need a model with polygons; they are drawn 40 and 20 px above the bottom.
    if (loaded && statistics && document->Scene().polygonCount != 0) {
        GLPrintf(1, 0, 40, french ? "Nombre de polygones : %i" : "Number of polygons : %i",
                 document->Scene().polygonCount);
        GLPrintf(1, 0, 20, french ? "Nombre de vertices  : %i" : "Number of vertices : %i",
                 document->Scene().vertexTotal);
    }
    const DiapositiveRecord* slide = context_.CurrentSlide();
    if (loaded && context_.DiaporamaMode && captionShown && slide) {
        const std::string caption = CaptionToDraw(*slide);
        const int32_t length = static_cast<int32_t>(caption.size());
        // Centred by assuming about 20 px per large-font character: a width of 800 and a
        // 9-character caption give x = 400 - 100 = 300.
        GLPrintf(2, clientWidth / 2 - 10 * (length + 1), clientHeight - 60, "%s", caption.c_str());
    }
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    // Lighting and depth test are restored from the view's switches, not from whatever state was
    // on before.
    SetGlSwitch(GL_LIGHTING, lighting != 0);
    SetGlSwitch(GL_DEPTH_TEST, depthTest != 0);
}

void CViewerView::GLPrintf(int32_t size, int32_t x, int32_t y, const char* format, ...)
{
    if (!format) return;
    char text[260];
    va_list arguments;
    va_start(arguments, format);
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    // Formatting errors and empty texts draw nothing.
    if (length <= 0) return;
    // vsnprintf returns the untruncated length, so longer texts are cut to the 259 characters the
    // buffer holds.
    const int count = length < static_cast<int>(sizeof text) ? length : static_cast<int>(sizeof text) - 1;
    // These switches stay off on return; DrawOverlays restores lighting itself.
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float* colour = context_.preferences.textColour;
    glColor4f(colour[0], colour[1], colour[2], 1.0f);
    // The text is inset 5 px from the given point.
    glRasterPos4i(x + 5, y + 5, 0, 1);
    glPushAttrib(GL_LIST_BIT);
    // Size 1 selects the small font and any other value the large one; each byte calls the display
    // list at base + byte, and the pushed list bit restores the base afterwards.
    glListBase(size == 1 ? context_.smallFontLists : context_.largeFontLists);
    glCallLists(count, GL_UNSIGNED_BYTE, text);
    glPopAttrib();
    glPopMatrix();
}

}  // namespace tessaro
