#pragma once
// A component's described fields, declared and described from one list, so that the header
// holds each field once. A list names each field's type, name and starting value, one per line
// (each line but the last ends in a backslash):
//
//   #define AI_TUNING(X)
//       X(float, runSpeed, 6)  /* m/s */
//       X(float, walkSpeed, 1) /* m/s */
//
//   class AI : public engine::Behaviour {
//       ENGINE_TYPE(AI);
//       ENGINE_FIELDS(AI_TUNING)
//   };
//   void AI::Describe(engine::TypeInfo<AI>& t) {
//       t.base<engine::Behaviour>();
//       ENGINE_DESCRIBE(t, AI_TUNING);
//   }
//
// A type or starting value with a comma in it goes in parentheses:
// X(engine::Vector3, upVec, (engine::Vector3{0, 1, 0})).
#define ENGINE_DECLARE_FIELD(type, name, init) type name = init;
#define ENGINE_DESCRIBE_FIELD(type, name, init) .field(#name, &DescribedType::name)

#define ENGINE_FIELDS(LIST) LIST(ENGINE_DECLARE_FIELD)
#define ENGINE_DESCRIBE(t, LIST) t LIST(ENGINE_DESCRIBE_FIELD)
