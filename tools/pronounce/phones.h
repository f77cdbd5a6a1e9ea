// The one coarse alphabet both sides of a comparison are mapped to: our
// front ends' phonemes and espeak-ng's output for the same text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pronounce {

// One word as a list of coarse phones.
using Phones = std::vector<std::string>;

// The built-in translator's phoneme text ("[k/A/ z/a][...]"), one entry per
// word block; blocks of recorded characters only (punctuation, digits)
// are left out.
std::vector<Phones> FromBuiltin(std::string_view phonemeText);
// espeak-ng's IPA for a clause (UTF-8), one entry per blank-separated word.
std::vector<Phones> FromIpa(std::string_view ipa);

// The MBROLA front end's phoneme list, one entry per word.
std::vector<Phones> FromMbrolaList(const std::vector<std::string>& list);
// The br4 phoneme names of one word as espeak-ng's --pho gives them.
Phones FromPho(const std::vector<std::string>& names);

// Drops the stress of a word of one syllable: espeak-ng marks it, we do not.
void DropLoneStress(Phones& word);
// Variants a Brazilian says either way, made one: the e or i that begins a
// word before s, the s or z that ends it.
void MergeVariants(Phones& word);
void DropStress(Phones& word);
// The br4 notations that say the same sound in two ways, made one.
void MergeMbrolaSpellings(Phones& word);

std::string Joined(const Phones& phones);

}  // namespace pronounce
