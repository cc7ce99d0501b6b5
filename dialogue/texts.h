// Every fixed text of the dialogue, in code page 932 as the console receives it, next to the same
// text in UTF-8 so that it can be read here. texts_test.cpp checks through iconv that each cp932
// form is the encoding of its readable form. After a change to a readable form,
// cmake --build build --target texts writes the cp932 forms anew (encode_texts.cpp).
//
// A program writes the texts in one encoding, chosen when it is built: code page 932 (dankeshi),
// or UTF-8 where DANKESHI_UTF8_TEXTS is defined (dankeshi-utf8, for UTF-8 terminals).
#pragma once

#include <string_view>

namespace dankeshi::texts {

struct Text {
  std::string_view readable;  // UTF-8
  std::string_view cp932;

  // Returns the bytes this program writes: the code page 932 form, or in a UTF-8 build the
  // readable form.
  constexpr std::string_view bytes() const {
#ifdef DANKESHI_UTF8_TEXTS
    return readable;
#else
    return cp932;
#endif
  }
};

// start-up, first line
inline constexpr Text which_game{
    "どの作品？（[]の中の数字を入力）",
    "\x82\xc7\x82\xcc\x8d\xec\x95\x69\x81\x48\x81\x69[]"
    "\x82\xcc\x92\x86\x82\xcc\x90\x94\x8e\x9a\x82\xf0\x93\xfc\x97\xcd\x81\x6a"};
inline constexpr Text game_menu{
    "紅魔郷[6] 妖々夢[7] 永夜抄[8]",
    "\x8d\x67\x96\x82\x8b\xbd[6] \x97\x64\x81\x58\x96\xb2[7] \x89\x69\x96\xe9\x8f\xb4[8]"};
inline constexpr Text chose_th6{"紅魔郷ね。", "\x8d\x67\x96\x82\x8b\xbd\x82\xcb\x81\x42"};
inline constexpr Text chose_th7{"妖々夢ね。", "\x97\x64\x81\x58\x96\xb2\x82\xcb\x81\x42"};
// after choosing game 7
inline constexpr Text opponent_question{"相手は幽々子、Ex藍、紫のうちの誰かですか？(y/n)",
                                        "\x91\x8a\x8e\xe8\x82\xcd\x97\x48\x81\x58\x8e\x71\x81\x41"
                                        "Ex\x97\x95\x81\x41\x8e\x87\x82\xcc\x82\xa4\x82\xbf\x82\xcc"
                                        "\x92\x4e\x82\xa9\x82\xc5\x82\xb7\x82\xa9\x81\x48(y/n)"};
// opponent answer y
inline constexpr Text cherry_rule_changed{
    "桜点+を求める式を変更。",
    "\x8d\xf7\x93\x5f+\x82\xf0\x8b\x81\x82\xdf\x82\xe9\x8e\xae\x82\xf0\x95\xcf\x8d\x58\x81\x42"};
inline constexpr Text chose_th8{"永夜抄ね。", "\x89\x69\x96\xe9\x8f\xb4\x82\xcb\x81\x42"};
// any other menu answer
inline constexpr Text fell_back_to_th8{
    "んじゃ永夜抄で。", "\x82\xf1\x82\xb6\x82\xe1\x89\x69\x96\xe9\x8f\xb4\x82\xc5\x81\x42"};
inline constexpr Text graze_question{
    "Graze数は？（ボーナスアイテムの点数計算に必要）",
    "Graze\x90\x94\x82\xcd\x81\x48\x81\x69\x83\x7b\x81\x5b\x83\x69\x83\x58\x83\x41\x83\x43\x83\x65"
    "\x83\x80\x82\xcc\x93\x5f\x90\x94\x8c\x76\x8e\x5a\x82\xc9\x95\x4b\x97\x76\x81\x6a"};
// graze count known: value of one item
inline constexpr Text star_value_format{
    "ボーナスアイテム一個当たり%d点。\n",
    "\x83\x7b\x81\x5b\x83\x69\x83\x58\x83\x41\x83\x43\x83\x65\x83\x80\x88\xea\x8c\xc2\x93\x96\x82"
    "\xbd\x82\xe8%d\x93\x5f\x81\x42\n"};
// graze count absent
inline constexpr Text no_star_value{
    "ボーナスアイテムの算出はせんよ。",
    "\x83\x7b\x81\x5b\x83\x69\x83\x58\x83\x41\x83\x43\x83\x65\x83\x80\x82\xcc\x8e\x5a\x8f\x6f\x82"
    "\xcd\x82\xb9\x82\xf1\x82\xe6\x81\x42"};
// last line of start-up
inline constexpr Text bonus_prompt{
    "弾消しボーナスを入力してください（Enterだけ打つと終了）。",
    "\x92\x65\x8f\xc1\x82\xb5\x83\x7b\x81\x5b\x83\x69\x83\x58\x82\xf0\x93\xfc\x97\xcd\x82\xb5\x82"
    "\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x69"
    "Enter\x82\xbe\x82\xaf\x91\xc5\x82\xc2\x82\xc6\x8f\x49\x97\xb9\x81\x6a\x81\x42"};
// malformed bonus line
inline constexpr Text malformed_input{
    "入力がおかしい。", "\x93\xfc\x97\xcd\x82\xaa\x82\xa8\x82\xa9\x82\xb5\x82\xa2\x81\x42"};
// any other failure of a report
inline constexpr Text input_or_program_wrong{
    "入力かこのプログラムがおかしい。",
    "\x93\xfc\x97\xcd\x82\xa9\x82\xb1\x82\xcc\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xaa\x82"
    "\xa8\x82\xa9\x82\xb5\x82\xa2\x81\x42"};
// after the previous, game 7 only
inline constexpr Text wavy_laser_remark{
    "あるいはへにょりレーザーが混じってるとか。",
    "\x82\xa0\x82\xe9\x82\xa2\x82\xcd\x82\xd6\x82\xc9\x82\xe5\x82\xe8\x83\x8c\x81\x5b\x83\x55\x81"
    "\x5b\x82\xaa\x8d\xac\x82\xb6\x82\xc1\x82\xc4\x82\xe9\x82\xc6\x82\xa9\x81\x42"};
inline constexpr Text dot_count_format{"弾の数 -> %d\n", "\x92\x65\x82\xcc\x90\x94 -> %d\n"};
inline constexpr Text item_points_format{
    "ボーナスアイテムの点 -> %d\n",
    "\x83\x7b\x81\x5b\x83\x69\x83\x58\x83\x41\x83\x43\x83\x65\x83\x80\x82\xcc\x93\x5f -> %d\n"};
// game 7
inline constexpr Text cherry_format{"桜点+ -> %d\n", "\x8d\xf7\x93\x5f+ -> %d\n"};
// game 6, above the item limit
inline constexpr Text character_over_question{
    "キャラオーバー発生。同時に出現したアイテムはいくつ？",
    "\x83\x4c\x83\x83\x83\x89\x83\x49\x81\x5b\x83\x6f\x81\x5b\x94\xad\x90\xb6\x81\x42\x93\xaf\x8e"
    "\x9e\x82\xc9\x8f\x6f\x8c\xbb\x82\xb5\x82\xbd\x83\x41\x83\x43\x83\x65\x83\x80\x82\xcd\x82\xa2"
    "\x82\xad\x82\xc2\x81\x48"};
// game 6, near the item limit
inline constexpr Text character_over_risk_question{
    "キャラオーバー発生の恐れあり。同時に出現したアイテムはいくつ？",
    "\x83\x4c\x83\x83\x83\x89\x83\x49\x81\x5b\x83\x6f\x81\x5b\x94\xad\x90\xb6\x82\xcc\x8b\xb0\x82"
    "\xea\x82\xa0\x82\xe8\x81\x42\x93\xaf\x8e\x9e\x82\xc9\x8f\x6f\x8c\xbb\x82\xb5\x82\xbd\x83\x41"
    "\x83\x43\x83\x65\x83\x80\x82\xcd\x82\xa2\x82\xad\x82\xc2\x81\x48"};
// game 6, item line for a reduced count
inline constexpr Text adjusted_item_points_format{
    "ボーナスアイテムの点 -> %d（数を%dとして計算）\n",
    "\x83\x7b\x81\x5b\x83\x69\x83\x58\x83\x41\x83\x43\x83\x65\x83\x80\x82\xcc\x93\x5f -> "
    "%d\x81\x69\x90\x94\x82\xf0%d\x82\xc6\x82\xb5\x82\xc4\x8c\x76\x8e\x5a\x81\x6a\n"};
// What the answers that a question offers mean, for a front end's buttons (the page's); the
// console program never writes them. The menu answers 6, 7 and 8:
inline constexpr Text th6_title{"紅魔郷", "\x8d\x67\x96\x82\x8b\xbd"};
inline constexpr Text th7_title{"妖々夢", "\x97\x64\x81\x58\x96\xb2"};
inline constexpr Text th8_title{"永夜抄", "\x89\x69\x96\xe9\x8f\xb4"};
// the opponent answers y and n
inline constexpr Text yes{"はい", "\x82\xcd\x82\xa2"};
inline constexpr Text no{"いいえ", "\x82\xa2\x82\xa2\x82\xa6"};
// the empty bonus line
inline constexpr Text quit{"終了", "\x8f\x49\x97\xb9"};
// Windows, a console window of the program's own: after the fatal stop, before it closes
inline constexpr Text closing_prompt{"Enterキーを押すと終了します。",
                                     "Enter\x83\x4c\x81\x5b\x82\xf0\x89\x9f\x82\xb7\x82\xc6\x8f\x49"
                                     "\x97\xb9\x82\xb5\x82\xdc\x82\xb7\x81\x42"};

// Every text above, for the encoding test.
inline constexpr const Text* all[] = {
    &which_game,
    &game_menu,
    &chose_th6,
    &chose_th7,
    &opponent_question,
    &cherry_rule_changed,
    &chose_th8,
    &fell_back_to_th8,
    &graze_question,
    &star_value_format,
    &no_star_value,
    &bonus_prompt,
    &malformed_input,
    &input_or_program_wrong,
    &wavy_laser_remark,
    &dot_count_format,
    &item_points_format,
    &cherry_format,
    &character_over_question,
    &character_over_risk_question,
    &adjusted_item_points_format,
    &th6_title,
    &th7_title,
    &th8_title,
    &yes,
    &no,
    &quit,
    &closing_prompt,
};

}  // namespace dankeshi::texts
