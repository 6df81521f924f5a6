#pragma once
/// The tutorial's groups, built in code once per run on first use.
#include <map>
#include <memory>

namespace torv::tutorial {

class GuideGroup;

class GuideDefine {
public:
    static constexpr int GROUP_1000 = 1000, GROUP_1001 = 1001, GROUP_1002 = 1002, GROUP_1003 = 1003, GROUP_1004 = 1004,
                         GROUP_1005 = 1005, GROUP_1006 = 1006, GROUP_1007 = 1007;
    static constexpr int GROUP_2000 = 2000, GROUP_2001 = 2001, GROUP_2002 = 2002, GROUP_2003 = 2003, GROUP_2004 = 2004,
                         GROUP_2005 = 2005, GROUP_2006 = 2006, GROUP_2007 = 2007, GROUP_2008 = 2008;
    static constexpr int GROUP_3000 = 3000, GROUP_3001 = 3001, GROUP_3002 = 3002, GROUP_3003 = 3003, GROUP_3004 = 3004,
                         GROUP_3005 = 3005, GROUP_3006 = 3006, GROUP_3007 = 3007, GROUP_3008 = 3008, GROUP_3009 = 3009,
                         GROUP_3010 = 3010, GROUP_3011 = 3011;
    static constexpr int GROUP_4000 = 4000, GROUP_4001 = 4001, GROUP_4002 = 4002, GROUP_4003 = 4003, GROUP_4004 = 4004,
                         GROUP_4005 = 4005, GROUP_4006 = 4006, GROUP_4007 = 4007, GROUP_4008 = 4008, GROUP_4009 = 4009,
                         GROUP_4010 = 4010, GROUP_4011 = 4011, GROUP_4012 = 4012;
    static constexpr int GROUP_5000 = 5000, GROUP_5001 = 5001, GROUP_5002 = 5002, GROUP_5003 = 5003, GROUP_5004 = 5004,
                         GROUP_5005 = 5005;
    static constexpr float UNLOCK_FOG_CAMERA_SIZE = 10.f;
    static constexpr float FOCUS_CAMERA_SIZE = 8.f;

    using Groups = std::map<int, std::unique_ptr<GuideGroup>>;

    /// The group of an id, or null; builds the catalogue first when it is missing.
    static GuideGroup* GetGuideGroup(int groupID);
    static Groups& GetAllGuideGroups();
    static void InitGuideGroups();
    static void Reset();
    /// The group of an id in the catalogue as it stands, without building it.
    static GuideGroup* FindGuideGroup(int groupID);
    /// The dictionary as it stands, built or not.
    static Groups& Storage();
};

}  // namespace torv::tutorial
