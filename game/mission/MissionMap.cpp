/*
 * Lays a character grid out as scene objects and registers that as a content generator. The
 * generator reads its parameters and the map file, then BuildMissionMap checks the grid's shape
 * before it makes anything and walks it row by row. A Builder carries the state of that walk: the
 * enemy turn, the Soldiers group and the patrol routes. Routes are joined up after the last cell,
 * since a patrol can come before its waypoints in the file.
 */
#include "game/mission/MissionMap.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/mission/Enviornment_Change.h"
#include "game/mission/MissionRoutes.h"

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {

// The lintel of a 'D' cell is written out to end at this height (2.7 + 0.3 = 3.0), so a change
// here has to be carried over there.
constexpr float kWallHeight = 3.0f;
constexpr float kBarrelMiddle = 0.55f;  // the barrel template's origin is its middle

struct Builder {
    GameObject* parent;
    const MissionMapOptions& options;
    int width, height;
    int enemyTurn = 0;
    MissionRoutes routes;
    GameObject* soldiers = nullptr;

    using List = Enviornment_Change::Renderers Enviornment_Change::*;

    // The size becomes the local scale. `list` picks one of the dressing's surface lists through a
    // member pointer; with a null `list` or no dressing the renderer joins none.
    GameObject* Block(const std::string& name, Vector3 centre, Vector3 size, const char* material,
                      List list, engine::MeshShape shape = engine::MeshShape::Box) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->transform()->SetLocalPosition(centre);
        go->transform()->SetLocalScale(size);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = shape;
        r->material = engine::Assets::Find<engine::Material>(material);
        if (options.dressing && list) (options.dressing->*list).push_back(r);
        // Solid level geometry on layer 0: the player stands on the floor and meets walls.
        go->AddComponent<engine::BoxCollider>();
        return go;
    }

    // The next enemy template, in turn, standing in cell (c, r).
    GameObject* Enemy(int c, int r) {
        // 'E' and 'R' cells share one turn: with three templates the fourth enemy gets index 3 % 3
        // = 0 again. Callers must accept null, returned when there is no template to use.
        if (options.enemies.empty()) return nullptr;
        GameObject* t = options.enemies[size_t(enemyTurn++) % options.enemies.size()];
        if (!t) return nullptr;
        if (!soldiers) {
            soldiers = GameObject::Create("Soldiers", parent->transform());
            // Built hidden, the soldiers never wake (nor leave, which would call in their
            // replacements) until the group is shown.
            soldiers->SetActive(options.soldiersShown);
        }
        GameObject* e = engine::Object::Instantiate(t, soldiers->transform());
        e->transform()->SetLocalPosition(At(c, r));
        return e;
    }

    // `y` is the height of the object's origin above the floor's top at 0. A box stands on the
    // floor when `y` is half its height, as the 1.6 m crate does at 0.8.
    Vector3 At(int c, int r, float y = 0) const {
        Vector3 p = CellCentre(c, r, width, height);
        p.y = y;
        return p;
    }
};

// Rows of one width, within the largest map: what BuildMissionMap can lay out as a grid.
int MapShapeProblems(const std::vector<std::string>& rows, const std::string& source) {
    int problems = 0;
    // Needs at least one row; BuildMissionMap turns an empty map away first.
    const size_t width = rows[0].size();
    if (rows.size() > size_t(kMaxMapCells) || width > size_t(kMaxMapCells)) {
        engine::Log("{}:1: the map is {} cells wide and {} rows high, at most {} each way",
                    source, width, rows.size(), kMaxMapCells);
        ++problems;
    }
    // Row 0 sets the width for the others. An oversize report counts towards the ten as well.
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() == width) continue;
        engine::Log("{}:{}: row is {} cells wide, the map is {}", source, r + 1, rows[r].size(),
                    width);
        // One line per ragged row would repeat itself down a broken file.
        if (++problems == 10) break;
    }
    if (problems > 0) engine::Log("{}: the map is not built", source);
    return problems;
}

}  // namespace

// Centres the grid on the origin, with row 0 at the +z edge. In a 4 x 4 map, column 0 gives x = (0
// - 1.5) * 2 = -3 and column 3 gives 3, while row 0 gives z = 3. The builder uses the result as a
// position local to the parent.
Vector3 CellCentre(int column, int row, int width, int height) {
    return {(float(column) - float(width - 1) * 0.5f) * kCellSize, 0.0f,
            (float(height - 1) * 0.5f - float(row)) * kCellSize};
}

int BuildMissionMap(GameObject* parent, const std::vector<std::string>& rows,
                    const MissionMapOptions& options) {
    int problems = 0;
    const int height = int(rows.size());
    const int width = height == 0 ? 0 : int(rows[0].size());
    if (height == 0 || width == 0) {
        engine::Log("{}: the map is empty", options.source);
        return 1;
    }
    // Must come before the first object is made. The cell lookups below also rely on it, as they
    // index each row up to the first row's width without a check.
    if (int refused = MapShapeProblems(rows, options.source)) return refused;
    Builder b{parent, options, width, height};
    using E = Enviornment_Change;
    const float w = float(width) * kCellSize, h = float(height) * kCellSize;

    b.Block("Floor", {0, -0.1f, 0}, {w, 0.2f, h}, "AuthoredFloor", &E::DirtBrick);
    // The border trim runs along the top of the outer walls.
    const float trimY = kWallHeight + 0.1f;
    // h / 2 - 1 is the middle of the outermost row of 2 m cells; at 2.2 m wide the trim overhangs
    // that row by 0.1 m on either side.
    b.Block("BorderNorth", {0, trimY, h * 0.5f - 1}, {w, 0.2f, 2.2f}, "AuthoredWall", &E::WallborderMesh);
    b.Block("BorderSouth", {0, trimY, -h * 0.5f + 1}, {w, 0.2f, 2.2f}, "AuthoredWall", &E::WallborderMesh);
    b.Block("BorderWest", {-w * 0.5f + 1, trimY, 0}, {2.2f, 0.2f, h}, "AuthoredWall", &E::WallborderMesh);
    b.Block("BorderEast", {w * 0.5f - 1, trimY, 0}, {2.2f, 0.2f, h}, "AuthoredWall", &E::WallborderMesh);

    auto cell = [&](int c, int r) { return rows[size_t(r)][size_t(c)]; };
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            const char ch = cell(c, r);
            switch (ch) {
                case '#': {
                    // One wall object per run of wall cells along the row.
                    int end = c;
                    while (end + 1 < width && cell(end + 1, r) == '#') ++end;
                    // For "####" filling a 4-cell row, the centres -3 and 3 average to 0 and the
                    // block is 4 * 2 = 8 m long. A wall running down the map becomes one block per
                    // row.
                    Vector3 mid = (b.At(c, r) + b.At(end, r)) * 0.5f;
                    mid.y = kWallHeight * 0.5f;
                    b.Block("Wall", mid, {float(end - c + 1) * kCellSize, kWallHeight, kCellSize},
                            "AuthoredWall", &E::GroundBrickWall);
                    // Skips the cells already covered; the loop's ++c then moves on to the first
                    // cell after the run.
                    c = end;
                    break;
                }
                case 'B': b.Block("LowWall", b.At(c, r, 0.6f), {2, 1.2f, 2}, "AuthoredWall", &E::DirtBrick); break;
                case 'C': b.Block("Crate", b.At(c, r, 0.8f), {1.6f, 1.6f, 1.6f}, "AuthoredCrate", &E::CreateMesh); break;
                case 'c': b.Block("MiniCrate", b.At(c, r, 0.4f), {0.8f, 0.8f, 0.8f}, "AuthoredCrate", &E::MiniCreateMesh); break;
                case 'F': b.Block("FileCabinet", b.At(c, r, 0.9f), {1.0f, 1.8f, 0.7f}, "AuthoredDoor", &E::fileMesh); break;
                // A '#' to the left or right means the wall runs along the row. At the map's edge
                // the clamp makes the cell look at its own 'D', which does not count as wall.
                case 'D': {
                    // The lintel closes the wall above; the door stands open along the wall line.
                    bool alongRow = cell(std::max(c - 1, 0), r) == '#' || cell(std::min(c + 1, width - 1), r) == '#';
                    b.Block("Lintel", b.At(c, r, 2.7f), {2, 0.6f, 2}, "AuthoredWall", &E::GroundBrickWall);
                    // In a wall along the row the door is thin in x and sits at the cell's -x
                    // side, covering x from -0.95 to -0.85 and z from 0 to 1, so 1.85 m of the
                    // opening stays free. Otherwise x and z swap roles.
                    Vector3 p = b.At(c, r, 1.2f) + (alongRow ? Vector3(-0.9f, 0, 0.5f) : Vector3(0.5f, 0, -0.9f));
                    b.Block("Door", p, alongRow ? Vector3(0.1f, 2.4f, 1.0f) : Vector3(1.0f, 2.4f, 0.1f),
                            "AuthoredDoor", &E::DoorMesh);
                    break;
                }
                case 'X': b.Block("ExitDoor", b.At(c, r, 1.3f), {1.8f, 2.6f, 1.8f}, "AuthoredDoor", &E::DoorExitMesh1); break;
                case 'P': {
                    GameObject* start = GameObject::Create("Start", parent->transform());
                    start->transform()->SetLocalPosition(b.At(c, r, 1.0f));
                    break;
                }
                case 'E': b.Enemy(c, r); break;
                case 'R': b.routes.AddPatrol(b.Enemy(c, r)); break;
                case '1': case '2': case '3': case '4': case '5': case '6': case '7': case '8': case '9':
                    if (!b.routes.AddWaypoint(ch - '0', b.At(c, r))) {
                        engine::Log("{}:{}: waypoint {} is placed twice", options.source, r + 1, ch);
                        ++problems;
                    }
                    break;
                case 'H': {
                    GameObject* kit = options.healthPickup
                                          ? engine::Object::Instantiate(options.healthPickup, parent->transform())
                                          : b.Block("HealthPickup", {}, {0.6f, 0.4f, 0.6f}, "HealthKit", nullptr);
                    // Without its template the kit is only a marker, never an obstacle.
                    if (!options.healthPickup) kit->GetComponent<engine::BoxCollider>()->isTrigger = true;
                    kit->transform()->SetLocalPosition(b.At(c, r, 0.3f));
                    break;
                }
                case 'O': {
                    // Unlike a health kit, a barrel has no substitute: the cell stays empty and
                    // counts as a problem, while the rest of the map is still built.
                    if (!options.barrel) {
                        engine::Log("{}:{}: an explosive barrel at column {} but no barrel template",
                                    options.source, r + 1, c + 1);
                        ++problems;
                        break;
                    }
                    GameObject* barrel = engine::Object::Instantiate(options.barrel, parent->transform());
                    barrel->transform()->SetLocalPosition(b.At(c, r, kBarrelMiddle));
                    break;
                }
                case '.':
                case ' ': break;
                default:
                    engine::Log("{}:{}: unknown map character '{}' at column {}", options.source, r + 1, ch, c + 1);
                    ++problems;
            }
        }
    }
    return problems + b.routes.Build(parent, options.source);
}

}  // namespace game

// ---- the content generator ----

namespace game {

namespace {
// `ok` is false only when the file does not open; an empty file gives no rows with `ok` true.
// Trailing blank lines are dropped, since each would count as a row of width 0. A blank line
// further up is kept and gets the map refused.
std::vector<std::string> ReadRows(const std::filesystem::path& file, bool& ok) {
    std::vector<std::string> rows;
    std::ifstream in(file);
    // Taken before the loop, which ends by putting the stream in a failed state.
    ok = bool(in);
    for (std::string line; std::getline(in, line);) {
        // getline removes only the '\n', so a CRLF file would otherwise leave an extra, unknown
        // cell on each row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows.push_back(line);
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// For a path such as "Level/Dressing", "Level" must be the name of a root and "Dressing" is looked
// up below it. If that fails, the search goes on to the next root of the same name; null when
// nothing matches.
engine::GameObject* FindInScene(std::string_view path) {
    engine::Scene& scene = engine::Engine::Current().activeScene();
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name != head) continue;
        if (slash == std::string_view::npos) return root;
        if (auto t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

void RegisterMissionMapGenerator(const std::filesystem::path& contentDir) {
    // The callback keeps its own copy of contentDir, as it can run after this function has
    // returned.
    engine::content::RegisterGenerator("MissionMap", [contentDir](engine::content::GeneratorCall& call) {
        using engine::content::Node;
        // A missing map name or an unreadable file ends the call. A bad dressing path is only
        // reported: the map is still built, its renderers joining no list.
        const Node* map = call.params.Find("map");
        if (!map || !map->Is(Node::Type::String)) {
            call.Error(call.params, "\"map\" must name a map file");
            return;
        }
        MissionMapOptions options;
        options.source = map->text;
        if (const Node* d = call.params.Find("dressing"); d && d->Is(Node::Type::String)) {
            engine::GameObject* go = FindInScene(d->text);
            options.dressing = go ? go->GetComponent<Enviornment_Change>() : nullptr;
            if (!options.dressing) call.Error(*d, "no level dressing at '" + d->text + "'");
        }
        if (const Node* e = call.params.Find("enemies"); e && e->Is(Node::Type::Array))
            for (const Node& name : e->items)
                if (engine::GameObject* t = engine::content::Template(name.text)) options.enemies.push_back(t);
        if (const Node* h = call.params.Find("healthPickup"); h && h->Is(Node::Type::String))
            options.healthPickup = engine::content::Template(h->text);
        if (const Node* o = call.params.Find("barrel"); o && o->Is(Node::Type::String))
            options.barrel = engine::content::Template(o->text);
        if (const Node* s = call.params.Find("soldiersShown"); s && s->Is(Node::Type::Bool))
            options.soldiersShown = s->boolean;

        bool ok = false;
        std::vector<std::string> rows = ReadRows(contentDir / map->text, ok);
        if (!ok) {
            call.Error(*map, "cannot read the map file '" + map->text + "'");
            return;
        }
        // BuildMissionMap has logged each problem by itself; this reports their sum as one content
        // error.
        if (int problems = BuildMissionMap(&call.object, rows, options); problems > 0)
            call.Error(*map, std::to_string(problems) + " problem(s) in the map");
    });
}

}  // namespace game
