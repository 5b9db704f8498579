vorlan_test(test_cardplay
  SOURCES test_cardplay_helpers.cpp test_cardplay_follow.cpp test_cardplay_lead.cpp
          test_cardplay_property.cpp
  LIBS game_rules)
