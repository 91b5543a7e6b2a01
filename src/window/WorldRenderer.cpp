/*
 * Draws the 3D world with OpenGL 3.3, using one instanced draw call per mesh. The constructor
 * links the two shader programs and uploads unit meshes; each frame Draw has Gather walk the
 * scenes and the running effects and append a matrix and a colour per shape to the batch of the
 * matching mesh. DrawBatches then uploads those batches and draws them, the solids first and the
 * glowing effects last, with DrawSky in between. Without a main camera only the sky is drawn. A
 * current OpenGL context is needed for construction, drawing and destruction alike.
 */
#include "window/WorldRenderer.h"

#include <cmath>
#include <string>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/VisualEffects.h"
#include "platform/kits/HitTarget.h"
#include "window/Palette.h"

namespace kestrel {

namespace {

constexpr int kRoundSegments = 16;
constexpr int kRoundRings = 10;
// This is the direction in which the light travels, so the shader negates it to get the direction
// towards the light.
const glm::vec3 kLightTravel = glm::normalize(glm::vec3(-0.4f, -1.f, 0.3f));
constexpr float kFogDistance = 140.f;

// A mat4 attribute occupies four locations, 2 to 5, which is why the colour sits at 6; Build must
// use the same numbers. Normals go through the plain model matrix, which works because boxes are
// stretched along their face normals, spheres evenly, and tubes evenly around their axis. A mesh
// with slanted faces and uneven scaling would need the inverse transpose.
const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in mat4 aModel;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(aModel) * aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * world;
}
)";

// Light is a constant part, a sky part that grows as the surface turns upwards, and the
// directional part. A face pointing straight down gets 0.30 of its colour; one pointing straight
// up gets about 0.30 + 0.20 + 0.58 = 1.08. Fog grows with the square of distance: at half the fog
// distance it mixes in 0.25 * 0.7 = 0.175 of the horizon colour, and it stops at 0.7. Unlit shapes
// skip all of this and keep their colour and alpha.
const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
uniform vec3 uLightTravel;
uniform vec3 uEye;
uniform vec3 uHorizon;
uniform float uFogDistance;
uniform int uUnlit;
out vec4 fragment;
void main() {
  if (uUnlit == 1) {
    fragment = vColor;
    return;
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, -uLightTravel), 0.0);
  float skyLight = 0.5 + 0.5 * n.y;
  vec3 lit = vColor.rgb * (0.30 + 0.20 * skyLight + 0.65 * diffuse);
  float fog = clamp(length(vWorld - uEye) / uFogDistance, 0.0, 1.0);
  fragment = vec4(mix(lit, uHorizon, fog * fog * 0.7), vColor.a);
}
)";

// One triangle over the whole screen; the direction of each pixel's view ray picks the sky's colour.
const char* kSkyVertex = R"(#version 330 core
out vec2 vScreen;
void main() {
  vec2 corner = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  vScreen = corner * 2.0 - 1.0;
  gl_Position = vec4(vScreen, 0.999, 1.0);
}
)";

// The pixel is projected back to a point on the far plane; the division by w is needed before the
// eye is subtracted to get the ray. The exponent of 0.6 brings in the top colour early: a ray with
// an upward part of 0.1 already has a quarter of it. Below the horizon the colour darkens and
// reaches its end at -0.25.
const char* kSkyFragment = R"(#version 330 core
in vec2 vScreen;
uniform mat4 uInverseViewProjection;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragment;
void main() {
  vec4 far = uInverseViewProjection * vec4(vScreen, 1.0, 1.0);
  vec3 direction = normalize(far.xyz / far.w - uEye);
  float up = direction.y;
  vec3 sky = mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.6));
  vec3 below = uHorizon * 0.55;
  fragment = vec4(up >= 0.0 ? sky : mix(uHorizon, below, clamp(-up * 4.0, 0.0, 1.0)), 1.0);
}
)";

unsigned Compile(unsigned kind, const char* source) {
  const unsigned shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

unsigned Link(const char* vertex, const char* fragment) {
  const unsigned program = glCreateProgram();
  const unsigned vs = Compile(GL_VERTEX_SHADER, vertex);
  const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // The shaders are attached, so this only marks them; OpenGL frees them together with the
  // program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  return program;
}

// Six floats make a vertex, position then normal. The stride in Build and the vertex count in
// CubeGeometry rely on this.
void Push(std::vector<float>& v, const glm::vec3& p, const glm::vec3& n) {
  v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

// A cube of side 1 around the origin, flat faces.
void CubeGeometry(std::vector<float>& v, std::vector<unsigned>& i) {
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.f, 1.f}) {
      glm::vec3 n(0.f);
      n[axis] = side;
      // Rotating the components of an axis vector gives a perpendicular one, and the cross product
      // gives the third: n = (1, 0, 0) yields u = (0, 0, 1) and w = (0, -1, 0).
      const glm::vec3 u = glm::vec3(n.y, n.z, n.x);
      const glm::vec3 w = glm::cross(n, u);
      // Taken before the corners are pushed, so it is the index of the face's first corner. Faces
      // share no vertices, because each needs its own normal: 24 vertices and 36 indices in all.
      const auto base = static_cast<unsigned>(v.size() / 6);
      for (glm::vec2 c : {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1), glm::vec2(-1, 1)})
        Push(v, 0.5f * (n + c.x * u + c.y * w), n);
      i.insert(i.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// A sphere of radius 1.
void SphereGeometry(std::vector<float>& v, std::vector<unsigned>& i) {
  for (int r = 0; r <= kRoundRings; ++r) {
    const float polar = glm::pi<float>() * static_cast<float>(r) / kRoundRings;
    // The first point of each ring is repeated at its end, giving 17 points for 16 segments, so
    // the index loop can use s + 1 without wrapping round.
    for (int s = 0; s <= kRoundSegments; ++s) {
      const float around = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
      const glm::vec3 p(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
      // On a unit sphere around the origin a point is its own normal.
      Push(v, p, p);
    }
  }
  for (unsigned r = 0; r < kRoundRings; ++r)
    for (unsigned s = 0; s < kRoundSegments; ++s) {
      // a is a point on one ring and b the point under it on the next, 17 further on: ring 1,
      // segment 2 gives 19 and 36. Two triangles join them to their neighbours.
      const unsigned a = r * (kRoundSegments + 1) + s, b = a + kRoundSegments + 1;
      i.insert(i.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// An open tube of radius 1 from y = -1 to y = 1.
void CylinderGeometry(std::vector<float>& v, std::vector<unsigned>& i) {
  // Points are pushed in pairs, bottom then top, so even indices are at the bottom and odd ones at
  // the top.
  for (int s = 0; s <= kRoundSegments; ++s) {
    const float around = glm::two_pi<float>() * static_cast<float>(s) / kRoundSegments;
    const glm::vec3 n(std::cos(around), 0.f, std::sin(around));
    Push(v, n + glm::vec3(0, -1, 0), n);
    Push(v, n + glm::vec3(0, 1, 0), n);
  }
  for (unsigned s = 0; s < kRoundSegments; ++s) {
    // Segment 3 starts at index 6 and becomes the triangles 6, 7, 8 and 8, 7, 9.
    const unsigned a = s * 2;
    i.insert(i.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
}

glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// Turns the y axis of a mesh onto a capsule's axis.
glm::mat4 AxisTurn(int axis) {
  // Axis 0 turns y onto x and axis 2 turns y onto z; any other value leaves the mesh upright.
  if (axis == 0) return glm::rotate(glm::mat4(1.f), -glm::half_pi<float>(), glm::vec3(0, 0, 1));
  if (axis == 2) return glm::rotate(glm::mat4(1.f), glm::half_pi<float>(), glm::vec3(1, 0, 0));
  return glm::mat4(1.f);
}

// glUniform calls write to the program in use, so glUseProgram must have been called for this same
// program first.
void Uniform(unsigned program, const char* name, const glm::vec3& v) {
  glUniform3fv(glGetUniformLocation(program, name), 1, glm::value_ptr(v));
}
void Uniform(unsigned program, const char* name, const glm::mat4& m) {
  glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

WorldRenderer::WorldRenderer() {
  litProgram_ = Link(kLitVertex, kLitFragment);
  skyProgram_ = Link(kSkyVertex, kSkyFragment);
  // The sky has no vertex data, but a core profile still needs a vertex array bound to draw.
  glGenVertexArrays(1, &skyArray_);
  std::vector<float> v;
  std::vector<unsigned> i;
  CubeGeometry(v, i);
  Build(box_, v, i);
  // The geometry functions append, so both lists must be emptied between meshes.
  v.clear();
  i.clear();
  SphereGeometry(v, i);
  Build(sphere_, v, i);
  // Flashes have the sphere's shape but a mesh of their own, because a mesh holds one batch and
  // theirs is drawn in a separate pass.
  Build(flashes_, v, i);
  v.clear();
  i.clear();
  CylinderGeometry(v, i);
  Build(cylinder_, v, i);
}

// The renderer owns these OpenGL names, which is why it cannot be copied: a copy would delete them
// a second time.
WorldRenderer::~WorldRenderer() {
  for (Mesh* mesh : {&box_, &sphere_, &cylinder_, &flashes_}) {
    glDeleteVertexArrays(1, &mesh->vertexArray);
    const unsigned buffers[] = {mesh->vertices, mesh->indices, mesh->instances};
    glDeleteBuffers(3, buffers);
  }
  glDeleteVertexArrays(1, &skyArray_);
  glDeleteProgram(litProgram_);
  glDeleteProgram(skyProgram_);
}

// The vertex array records the attribute layout and the index buffer, so it stays bound until the
// end. Each attribute takes the array buffer bound at the moment of its call, so the instance
// buffer must be bound before attributes 2 to 6 are described.
void WorldRenderer::Build(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices) {
  glGenVertexArrays(1, &mesh.vertexArray);
  glBindVertexArray(mesh.vertexArray);
  glGenBuffers(1, &mesh.vertices);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  glGenBuffers(1, &mesh.indices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
               GL_STATIC_DRAW);
  mesh.indexCount = static_cast<int>(indices.size());
  glGenBuffers(1, &mesh.instances);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
  // The matrix is fed as four columns, at offsets 0, 16, 32 and 48 within an Instance.
  for (unsigned column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(column * sizeof(glm::vec4)));
    // A divisor of 1 moves on once per instance instead of once per vertex.
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  // The colour is read right behind the matrix, so the order of the fields in Instance must not
  // change.
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(sizeof(glm::mat4)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

glm::mat4 WorldRenderer::ViewProjection(const GameObject& camera, glm::vec2 screen) {
  const Transform& view = camera.transform();
  const glm::vec3 eye = view.position();
  // The world is left-handed: x right, y up, z ahead.
  const glm::mat4 look = glm::lookAtLH(eye, eye + view.forward(), view.up());
  // A window of no height would divide by zero, so it gets a square aspect.
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1.f;
  // The NO variant maps depth to -1..1, OpenGL's default range; the sky shader counts on the far
  // plane being at 1.
  return glm::perspectiveLH_NO(glm::radians(kFieldOfView), aspect, kNear, kFar) * look;
}

void WorldRenderer::Draw(Engine& engine, glm::vec2 screen) {
  GameObject* camera = engine.FindWithTag("MainCamera");
  glm::vec3 eye(0.f);
  glm::mat4 viewProjection(1.f);
  if (camera) {
    eye = camera->transform().position();
    viewProjection = ViewProjection(*camera, screen);
  }
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Both sides of a triangle are drawn, so the mesh builders need not keep to one winding.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Called without a camera too, so that the batches and the object count of an earlier frame are
  // cleared.
  Gather(engine, camera);
  if (camera) {
    Mesh* solids[] = {&box_, &sphere_, &cylinder_};
    DrawBatches(viewProjection, eye, false, solids, 3);
  }
  // With the identity matrix and the eye at the origin, the horizon falls on the middle of the
  // screen.
  DrawSky(camera ? viewProjection : glm::mat4(1.f), eye);
  if (camera) {
    glEnable(GL_BLEND);
    // Colours are added to what is behind them, weighted by alpha, so overlapping flashes brighten
    // and need no sorting.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    // Flashes are still tested against the solids' depth but write none, so they cannot hide one
    // another.
    glDepthMask(GL_FALSE);
    Mesh* effects[] = {&flashes_};
    DrawBatches(viewProjection, eye, true, effects, 1);
    // Must be restored: clearing the depth buffer obeys this mask, and the next frame would
    // otherwise start with old depths.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_DEPTH_TEST);
}

void WorldRenderer::Gather(Engine& engine, const GameObject* camera) {
  for (Mesh* mesh : {&box_, &sphere_, &cylinder_, &flashes_}) mesh->batch.clear();
  drawnObjects_ = 0;
  if (!camera) return;
  for (Scene* scene : engine.loadedScenes())
    for (const auto& root : scene->roots()) GatherObject(*root, camera);
  GatherEffects(engine);
}

void WorldRenderer::GatherObject(GameObject& object, const GameObject* camera) {
  // An inactive or destroyed object takes its whole subtree with it.
  if (!object.activeInHierarchy() || object.destroyed()) return;
  bool drawn = false;
  // Each solid collider adds its own shape, while the object is counted once.
  for (const auto& component : object.components()) {
    const auto* collider = dynamic_cast<const Collider*>(component.get());
    if (!collider || collider->isTrigger || !collider->enabled()) continue;
    // The player's own body holds the camera: from inside it, it would hide everything.
    if (camera->transform().IsChildOf(object.transform())) continue;
    const HitTarget target = HitTarget::Of(object);
    // Only things with health or a creature are asked whether they are alive; walls and the like
    // have neither and stay.
    if ((target.health || target.creature) && !target.alive()) continue;
    const ColliderGeometry shape = collider->geometry();
    if (!shape.finite()) continue;
    AddShape(shape, Palette::ColourOf(object, shape));
    drawn = true;
  }
  if (drawn) ++drawnObjects_;
  // Children are visited even when the object itself added no shape.
  for (const auto& child : object.children()) GatherObject(*child, camera);
}

void WorldRenderer::AddShape(const ColliderGeometry& shape, const Color& color) {
  // Scaling is multiplied in last and so applies first, along the shape's own axes, before it is
  // turned and moved.
  const glm::mat4 placed = glm::translate(glm::mat4(1.f), shape.center) * glm::mat4_cast(shape.rotation);
  const glm::vec4 rgba = Vec(color);
  switch (shape.kind) {
    case ShapeKind::Box:
      // The cube has side 1, so half extents of (1, 2, 3) become a scale of (2, 4, 6).
      box_.batch.push_back({glm::scale(placed, shape.halfExtents * 2.f), rgba});
      break;
    case ShapeKind::Sphere:
      sphere_.batch.push_back({glm::scale(placed, glm::vec3(shape.radius)), rgba});
      break;
    // A capsule is three instances: a tube and a full sphere at each end, which also closes the
    // open tube. With radius 0.5 and half length 0.5 it measures 2 from tip to tip. The spheres
    // are placed before they are scaled, so they stay round whatever the length, and the small
    // minimum keeps the tube's matrix from collapsing when the length is zero.
    case ShapeKind::Capsule: {
      const glm::mat4 along = placed * AxisTurn(shape.axis);
      cylinder_.batch.push_back(
          {glm::scale(along, glm::vec3(shape.radius, std::max(shape.halfLength, 1e-3f), shape.radius)), rgba});
      for (float end : {-1.f, 1.f})
        sphere_.batch.push_back(
            {glm::scale(glm::translate(along, glm::vec3(0, end * shape.halfLength, 0)), glm::vec3(shape.radius)),
             rgba});
      break;
    }
  }
}

void WorldRenderer::GatherEffects(Engine& engine) {
  const VisualEffects* effects = engine.FindModule<VisualEffects>();
  if (!effects) return;
  const double now = engine.clock().realtimeSinceStartup;
  for (const VisualEffect& e : effects->effects()) {
    // Age is the share of the effect's duration that has passed. At 0.5 a blast has 0.3 + 0.35 =
    // 0.65 of its radius and an alpha of 0.45; a muzzle flash keeps its full size and only fades.
    const double age = (now - e.startedAt) / VisualEffects::DurationOf(e.kind);
    if (age < 0 || age > 1) continue;
    const bool blast = e.kind == EffectKind::Blast;
    const float grow = blast ? static_cast<float>(0.3 + 0.7 * age) : 1.f;
    glm::vec4 color = Vec(blast ? Palette::kBlast : Palette::kMuzzleFlash);
    color.a = static_cast<float>(1.0 - age) * 0.9f;
    flashes_.batch.push_back(
        {glm::scale(glm::translate(glm::mat4(1.f), e.position), glm::vec3(e.radius * grow)), color});
  }
}

void WorldRenderer::DrawBatches(const glm::mat4& viewProjection, const glm::vec3& eye, bool unlit,
                                Mesh* const* meshes, int count) {
  glUseProgram(litProgram_);
  Uniform(litProgram_, "uViewProjection", viewProjection);
  Uniform(litProgram_, "uLightTravel", kLightTravel);
  Uniform(litProgram_, "uEye", eye);
  Uniform(litProgram_, "uHorizon", Rgb(Palette::kSkyHorizon));
  glUniform1f(glGetUniformLocation(litProgram_, "uFogDistance"), kFogDistance);
  // The program keeps its uniforms between calls, so this is set for both passes.
  glUniform1i(glGetUniformLocation(litProgram_, "uUnlit"), unlit ? 1 : 0);
  for (int m = 0; m < count; ++m) {
    Mesh& mesh = *meshes[m];
    if (mesh.batch.empty()) continue;
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instances);
    // Replaces the buffer's whole storage; the attributes set up in Build refer to the buffer by
    // name and so read the new data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.batch.size() * sizeof(Instance)), mesh.batch.data(),
                 GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(mesh.batch.size()));
  }
  glBindVertexArray(0);
}

void WorldRenderer::DrawSky(const glm::mat4& viewProjection, const glm::vec3& eye) {
  glUseProgram(skyProgram_);
  Uniform(skyProgram_, "uInverseViewProjection", glm::inverse(viewProjection));
  Uniform(skyProgram_, "uEye", eye);
  Uniform(skyProgram_, "uTop", Rgb(Palette::kSkyTop));
  Uniform(skyProgram_, "uHorizon", Rgb(Palette::kSkyHorizon));
  glBindVertexArray(skyArray_);
  // Vertex numbers 0, 1 and 2 become the corners (-1, -1), (3, -1) and (-1, 3), a triangle that
  // contains the whole screen square.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace kestrel
