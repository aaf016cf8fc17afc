#pragma once
// Builds low-poly meshes from primitives: every triangle gets its own face normal, pointing
// out of the shape, and the current colour. A transform and a deform function bend whole
// parts (a rock is a sphere pushed about by noise).
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "frontend/render/MeshData.h"

namespace frontend {

class MeshBuilder {
public:
    // Colour of the following triangles; paintable ones show the material's texture instead.
    void setColor(glm::vec3 rgb, bool paintable = false) { color_ = glm::vec4(rgb, paintable ? 1.0f : 0.0f); }
    // Placement of the following parts: base * transform * deform(position). A generator sets
    // the transform for its own parts; a composite (an environment full of trees) sets the base.
    void setTransform(const glm::mat4& transform) { transform_ = transform; }
    void resetTransform() { transform_ = glm::mat4(1.0f); }
    void setBaseTransform(const glm::mat4& base) { base_ = base; }
    // Moves positions before any transform; must be a function of the position alone so
    // shared corners stay together.
    void setDeform(std::function<glm::vec3(glm::vec3)> deform) { deform_ = std::move(deform); }
    // When set, picks each following triangle's colour from its centre and normal in mesh space
    // (grass on the flats, rock on the slopes); the paint mask stays as setColor left it.
    void setColorFunction(std::function<glm::vec3(glm::vec3, glm::vec3)> colorOf) { colorOf_ = std::move(colorOf); }
    // Texture coordinates from the mesh-space position (default: side view, z and y).
    void setUvMapping(std::function<glm::vec2(glm::vec3)> mapping) { uvMapping_ = std::move(mapping); }

    // a, b, c wound so that cross(b - a, c - a) points out of the surface.
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c);
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d);
    // As triangle(), but turned around when its normal would face `inside`.
    void triangleFacingAway(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside);

    void box(glm::vec3 center, glm::vec3 size);
    // Surface of revolution about the local y axis; profile points are (radius, height), bottom
    // to top. Start and end at radius 0 for a closed solid.
    void lathe(const std::vector<glm::vec2>& profile, int segments, float startAngle = 0.0f);
    void cylinder(glm::vec3 baseCenter, float radius, float height, int segments);
    void cone(glm::vec3 baseCenter, float radius, float height, int segments);
    void sphere(glm::vec3 center, float radius, int segments, int rings);
    // Closed solid lofted through cross-sections along local z (each section a closed
    // polygon in x, y); the ends are capped.
    void loft(const std::vector<float>& z, const std::vector<std::vector<glm::vec2>>& sections);
    // A flat horizontal ground patch made of cells, heights from `height(x, z)`, facing up.
    void terrain(glm::vec2 min, glm::vec2 max, int cellsX, int cellsZ,
                 const std::function<float(float, float)>& height);

    MeshData finish(float specular = 0.15f, float emissive = 0.0f);

private:
    glm::vec3 place(glm::vec3 p) const;
    void emit(glm::vec3 a, glm::vec3 b, glm::vec3 c);

    MeshData mesh_;
    glm::vec4 color_{1.0f, 1.0f, 1.0f, 0.0f};
    glm::mat4 transform_{1.0f};
    glm::mat4 base_{1.0f};
    std::function<glm::vec3(glm::vec3)> deform_;
    std::function<glm::vec2(glm::vec3)> uvMapping_;
    std::function<glm::vec3(glm::vec3, glm::vec3)> colorOf_;
};

// Small deterministic noise for generated shapes: a value in [-1, 1] for a 3D point.
float shapeNoise(glm::vec3 p);

}  // namespace frontend
